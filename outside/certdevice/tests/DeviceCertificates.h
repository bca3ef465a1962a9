#pragma once
// Software certificates for the certificate device, made fresh with OpenSSL: a PKCS#12 file of a new
// key and its self-signed certificate (serial 1A2B3C) under a pin, installed where the device looks.

#include <string>

namespace kwo::certdevice_test {

struct DeviceCert {
    long validDays = 365;          // the validity ends this many days from now...
    std::string validTo;           // ...or at this ASN.1 time ("20190630120000Z") when given
    bool plainCertificate = true;  // the certificate readable without the pin
};

// Writes the file; throws std::runtime_error when OpenSSL fails.
void WriteDeviceCertificate(const std::string& path, const std::string& pin, const DeviceCert& spec);

// The user's certificate folder of the current sub-application ("<user data>certificates/").
std::string DeviceFolder();

// Writes the certificate as `name` into the device folder and names it in the settings.
void InstallDeviceCertificate(const std::string& name, const std::string& pin, const DeviceCert& spec);

// Names a file for the device without writing one.
void NameDeviceFile(const std::string& name);

}  // namespace kwo::certdevice_test
