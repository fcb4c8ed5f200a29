# Update public keys no build may trust: the keys the tests make from fixed seeds
# (tests/unit/update_signing.h). Their private halves follow from the sources, so anyone
# could sign an "update" that a build trusting them would install.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # a script starts with no policies of its own
endif()
set(VANTREL_REFUSED_UPDATE_KEYS
  "6kpsY+KcUgq+9VB7Ey7F+ZVHdq6+vnuSQh7qaRRG0iw="  # the tests' signer: a seed of 32 bytes of 7
  "E5j2LG0aRXxRumpLXz29L2n8qTIWIY3ImX5Ba9F9k8o="  # the tests' other signer: 32 bytes of 8
)

# Stops the configuration when key is one of them.
function(vantrel_refuse_test_update_key key)
  if(key IN_LIST VANTREL_REFUSED_UPDATE_KEYS)
    message(FATAL_ERROR "VANTREL_UPDATE_PUBLIC_KEY is the tests' signing key, whose private key "
      "anyone can make from the sources: a build trusting it would install an update signed by "
      "anyone. Configure the release key instead.")
  endif()
endfunction()

# As a script (cmake -DVANTREL_UPDATE_PUBLIC_KEY=<key> -P update_key.cmake) it checks that key.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vantrel_refuse_test_update_key("${VANTREL_UPDATE_PUBLIC_KEY}")
endif()
