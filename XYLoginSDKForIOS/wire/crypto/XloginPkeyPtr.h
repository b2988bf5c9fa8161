#pragma once
// Owning pointers of OpenSSL keys and key contexts, shared by the login
// library's key code (the pointers are members of its key classes, so their
// deleters must not be file-local types).
#include <memory>

#include <openssl/evp.h>

struct XloginPkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct XloginPkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using XloginPkeyPtr = std::unique_ptr<EVP_PKEY, XloginPkeyFree>;
using XloginPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, XloginPkeyCtxFree>;
