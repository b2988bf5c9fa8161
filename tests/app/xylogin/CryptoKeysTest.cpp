// Key agreement on secp192k1 and the RSA key wrappers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "XloginTestSupport.h"
#include "core/Sandbox.h"
#include "crypto/OpenSSLRSAWrapper.h"
#include "crypto/RSAPublicKeyWrapper.h"
#include "crypto/XloginEcdh.h"
#include "crypto/XyBase64.h"
#include "packet/XloginByteCursor.h"
#include "support/TestEnvironment.h"

namespace {
// The wrapper's shared instance keeps its key pair between calls. The hook drops that instance
// whenever the test environment runs its resets.
const bool kRsaResetRegistered = [] {
    testenv::addResetHook([] { OpenSSLRSAWrapper::resetShared(); });
    return true;
}();

// Binary mode keeps line endings as they are stored, which the exact PEM comparison below needs. A
// file that can't be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
}  // namespace

TEST(XloginEcdhTest, BothSidesAgreeOnTheShareKey) {
    auto client = XloginEcdh::generate();
    auto server = XloginEcdh::generate();
    ASSERT_TRUE(client && server);
    Bytes clientPoint = client->publicKey(true);
    // A coordinate on this curve takes 24 bytes. The compressed point is one byte, 02 or 03 for
    // the parity of y, plus x; the uncompressed one holds both coordinates, 1 + 24 + 24 = 49.
    ASSERT_EQ(clientPoint.size(), 25u);
    EXPECT_TRUE(clientPoint[0] == 0x02 || clientPoint[0] == 0x03);
    EXPECT_EQ(server->publicKey(false).size(), 49u);
    // One side gets the uncompressed point and the other the compressed one, so the agreed key
    // must not depend on the form in which a point was sent.
    auto clientKey = client->shareKeyWith(server->publicKey(false));
    auto serverKey = server->shareKeyWith(clientPoint);
    ASSERT_TRUE(clientKey && serverKey);
    EXPECT_EQ(clientKey->size(), 16u);
    EXPECT_EQ(*clientKey, *serverKey);

    auto restored = XloginEcdh::fromPrivateKey(server->privateKey());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->publicKey(false), server->publicKey(false));
    EXPECT_EQ(*restored->shareKeyWith(clientPoint), *serverKey);
}

TEST(XloginEcdhTest, RefusesPointsOffTheCurve) {
    auto pair = XloginEcdh::generate();
    Bytes bad = pair->publicKey(false);
    // An x has at most two matching y values, so changing the lowest bit of y takes the point off
    // the curve.
    bad.back() ^= 1;
    EXPECT_FALSE(pair->shareKeyWith(bad));
    EXPECT_FALSE(pair->shareKeyWith({}));
    Bytes beyondTheField(25, 0xFF);  // x above the field prime
    // With a valid first byte and the right length, the refusal has to come from the value of x.
    beyondTheField[0] = 0x02;
    EXPECT_FALSE(pair->shareKeyWith(beyondTheField));
}

TEST(XloginEcdhTest, SetUpAgainstTheServerKeyText) {
    auto server = XloginEcdh::generate();
    std::string serverHex = bytesToHexText(server->publicKey(false));
    // Two digits for each of the 49 bytes of the uncompressed point.
    ASSERT_EQ(serverHex.size(), 98u);
    XloginEcdhResult result;
    ASSERT_EQ(XloginEcdh::initShareKey(serverHex, result), 0);
    EXPECT_EQ(result.publicKey.size(), 25u);
    // initShareKey makes its own pair and hands out the compressed public half. The server can
    // derive the same share key from that half alone.
    EXPECT_EQ(*server->shareKeyWith(result.publicKey), result.shareKey);
    XloginEcdhResult failed;
    // A key text that is no full point gives -10 and leaves the share key empty.
    EXPECT_EQ(XloginEcdh::initShareKey("04ABCD", failed), -10);
    EXPECT_TRUE(failed.shareKey.empty());
}

TEST(OpenSSLRSAWrapperTest, KeyPairIsMadeOnceAndKeptOutOfPlainFiles) {
    auto& rsa = OpenSSLRSAWrapper::shareInstance();
    ASSERT_TRUE(rsa.generateRSAKeyPairWithKeySize(1024));
    EXPECT_TRUE(rsa.bRSAKeyFlag());
    auto base64 = rsa.publicKeyBase64();
    ASSERT_TRUE(base64);
    // 162 bytes are 54 groups of three, so the text has 54 * 4 = 216 characters with neither
    // padding nor line breaks. The DER header 30 81 9f announces 0x9f = 159 bytes after its own
    // three.
    EXPECT_EQ(base64->size(), 216u);
    auto der = XyBase64::dataWithBase64EncodedString(*base64);
    ASSERT_EQ(der->size(), 162u);
    EXPECT_EQ(xlogintest::hexOf(Bytes(der->begin(), der->begin() + 3)), "30819f");

    // A second instance with another size keeps the stored pair.
    OpenSSLRSAWrapper again;
    ASSERT_TRUE(again.generateRSAKeyPairWithKeySize(2048));
    EXPECT_EQ(again.publicKeyBase64(), base64);
    auto body = again.privateKeyBase64();
    ASSERT_TRUE(body);
    // The private text is broken into lines, unlike the public one, so a caller can't treat the
    // two alike.
    EXPECT_NE(body->find('\n'), std::string::npos);

    // No private key in a plain file of the caches or the configuration.
    for (const auto& folder : {Sandbox::caches(), Sandbox::library() / "XyloginConf"}) {
        // A folder that was not created holds no key, and iterating over it would throw.
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) { EXPECT_EQ(readFile(entry.path()).find("PRIVATE KEY"), std::string::npos) << entry.path(); }
    }
}

TEST(OpenSSLRSAWrapperTest, RawBlocksBothWays) {
    auto& rsa = OpenSSLRSAWrapper::shareInstance();
    ASSERT_TRUE(rsa.generateRSAKeyPairWithKeySize(1024));
    auto cipher = rsa.encryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, "quick login key");
    ASSERT_TRUE(cipher);
    // A 1024-bit modulus gives blocks of 128 bytes whatever the length of the text. For the same
    // reason 127 bytes are refused as a cipher below.
    EXPECT_EQ(cipher->size(), 128u);
    EXPECT_EQ(rsa.decryptRSAKeyWithType(OpenSSLRSAWrapper::PublicKey, *cipher), "quick login key");
    auto toPrivate = rsa.encryptRSAKeyWithType(OpenSSLRSAWrapper::PublicKey, "to the pair");
    EXPECT_EQ(rsa.decryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, *toPrivate), "to the pair");
    EXPECT_FALSE(rsa.decryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, Bytes(127, 1)));
    EXPECT_FALSE(rsa.encryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, ""));
    // A new instance has no pair until generateRSAKeyPairWithKeySize is called on it, even though
    // a stored pair exists by now.
    OpenSSLRSAWrapper empty;
    EXPECT_FALSE(empty.encryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, "no pair"));
}

TEST(RSAPublicKeyWrapperTest, EncryptsPiecesOf117Characters) {
    auto& rsa = OpenSSLRSAWrapper::shareInstance();
    ASSERT_TRUE(rsa.generateRSAKeyPairWithKeySize(1024));
    RSAPublicKeyWrapper wrapper;
    std::string text(200, 'q');
    auto cipher = wrapper.encryptWithPubKey(*rsa.publicKeyBase64(), text);
    ASSERT_TRUE(cipher);
    // A 128-byte block loses at least 11 bytes to PKCS#1 padding, which leaves 117 for text. The
    // 200 characters are split into 117 + 83 and make two blocks, which are decrypted one by one
    // below.
    ASSERT_EQ(cipher->size(), 256u);
    EXPECT_EQ(rsa.decryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, Bytes(cipher->begin(), cipher->begin() + 128)),
              std::string(117, 'q'));
    EXPECT_EQ(rsa.decryptRSAKeyWithType(OpenSSLRSAWrapper::PrivateKey, Bytes(cipher->begin() + 128, cipher->end())),
              std::string(83, 'q'));
    EXPECT_FALSE(wrapper.encryptWithPubKey(*rsa.publicKeyBase64(), ""));
    EXPECT_FALSE(wrapper.encryptWithPubKey("", "text"));
}

TEST(RSAPublicKeyWrapperTest, PemLinesOf64Characters) {
    RSAPublicKeyWrapper wrapper;
    std::string path = (Sandbox::temporary() / "key.pem").string();
    // A line break follows each full 64 characters and another one precedes the end marker. Text
    // that fills its last line, as these 128 characters do, therefore leaves a blank line before
    // the marker.
    ASSERT_TRUE(wrapper.writePublickeyToFile(path, std::string(128, 'A')));
    EXPECT_EQ(readFile(path), "-----BEGIN PUBLIC KEY-----\n" + std::string(64, 'A') + "\n" + std::string(64, 'A') +
                                  "\n\n-----END PUBLIC KEY-----\n");
}

TEST(RSAPublicKeyWrapperTest, DefaultPairIsMadePerInstall) {
    RSAPublicKeyWrapper wrapper;
    auto cipher = wrapper.encryptWithDefaultPubKey("provider side");
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 128u);
    // The wrapper encrypts with the default public key, and the shared instance holds the matching
    // private half. Asking for the public key twice must not make a new pair, or ciphers made
    // earlier could no longer be read.
    EXPECT_EQ(OpenSSLRSAWrapper::shareInstance().decryptWithDefaultPrivateKey(*cipher), "provider side");
    auto first = OpenSSLRSAWrapper::shareInstance().defaultPublicKeyBase64();
    EXPECT_EQ(OpenSSLRSAWrapper::shareInstance().defaultPublicKeyBase64(), first);
}
