// Test-only: adds a certificate authority of the update test's own to the current user's
// Root store of the Wine prefix the test made, so the program trusts its loopback HTTPS
// server the way Windows trusts any other. The shipped program has no such setting.
// Usage: trust_test_ca.exe CA.der     (exit code 0 when added)
#include <windows.h>
// After windows.h.
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> der((std::istreambuf_iterator<char>(in)), {});
    if (der.empty()) return 2;
    HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (root == nullptr) {
        std::printf("open the Root store: error %lu\n", GetLastError());
        return 1;
    }
    const BOOL added =
        CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                         CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    const DWORD code = GetLastError();
    CertCloseStore(root, 0);
    if (!added) {
        std::printf("add the certificate: error %lu\n", code);
        return 1;
    }
    return 0;
}
