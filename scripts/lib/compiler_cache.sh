# The compiler cache every preset's build goes through (CMakeLists.txt makes ccache the
# compiler launcher wherever it is installed). Sourced by scripts/run and scripts/test.
#
# The cache lives outside the checkout, so a new clone on the same machine and a build
# folder removed and made again compile only what changed. Paths are taken relative to the
# checkout and the build folder is left out of the key, so two clones share what they
# compile alike. The precompiled headers need the two sloppiness settings that let a
# source compiled with one be cached (their definitions and times are part of the
# header's own key).
use_compiler_cache() {
    export CCACHE_DIR="${VANTREL_CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/vantrel-ccache}"
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
    mkdir -p "$CCACHE_DIR"
}
