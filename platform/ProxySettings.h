#pragma once
// The portal's proxy settings (proxy.ini) and the decryption of their stored password.
//
// The password is stored as hexadecimal AES-128-ECB cipher text of the password padded to whole blocks
// (n bytes of value n), with the proxy password key of the bridge's settings. The bridge writes the
// password only in that form, never in the clear.

#include <cstdint>
#include <string>

namespace kwo::stage {

struct TProxyInfor {
    bool enable = false;
    uint8_t mode = 0;  // 0, 1 or 2
    std::string server;
    int port = 8080;
    bool author = false;  // the proxy needs a user and password
    std::string user;
    std::string password;
};

// "<common folder>/proxy.ini"; its default section is "PortalNetWork".
std::string DefaultProxyFile();

// The settings of a section of the file (the default file when the path is empty). A missing file
// gives the defaults above; a password that does not decrypt gives an empty password.
void ReadProxyInfor(const std::string& section, const std::string& filePath, TProxyInfor& info);
// Writes every key of the section, the password encrypted. False with the reason.
bool WriteProxyInfor(const std::string& section, const std::string& filePath, const TProxyInfor& info,
                     std::string& error);

// AES-ECB of hexadecimal cipher text. Padding mode 1: padded data; another mode: an 8-byte
// little-endian plain length, then the cipher text. Key size 0, 1, 2: a key of 16, 24, 32 bytes (the
// key text cut or padded with zero bytes). Throws std::runtime_error for text that is not hexadecimal
// or cipher text that is not whole blocks.
std::string AESDecryptHex(const std::string& hex, const std::string& key, int paddingMode, int keySize);
// The inverse with padding mode 1 (upper-case hexadecimal).
std::string AESEncryptHex(const std::string& plain, const std::string& key, int keySize);

}  // namespace kwo::stage
