// A certificate authority made for one test run (the openssl program, Debian package openssl) and
// a server certificate it signed for 127.0.0.1 and localhost, in a temporary folder that goes with
// the object. Nothing on the machine trusts the authority: a client must be told of ca().
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace apptest {

class TestCertificates {
public:
    TestCertificates() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_ca_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        std::ofstream(dir_ / "server.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                              "basicConstraints=critical,CA:FALSE\n"
                                              "extendedKeyUsage=serverAuth\n";
        const std::string d = "'" + dir_.string() + "/";
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        const std::string quiet = " > /dev/null 2>&1";
        ok_ = std::system(("openssl req -x509" + key + " -keyout " + d + "ca.key' -out " + d +
                           "ca.pem' -days 2 -subj '/CN=vkbusiness test authority'"
                           " -addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign'" +
                           quiet)
                              .c_str()) == 0 &&
              std::system(("openssl req" + key + " -keyout " + d + "server.key' -out " + d +
                           "server.csr' -subj '/CN=127.0.0.1'" + quiet)
                              .c_str()) == 0 &&
              std::system(("openssl x509 -req -in " + d + "server.csr' -CA " + d + "ca.pem' -CAkey " + d +
                           "ca.key' -set_serial 1 -days 2 -extfile " + d + "server.ext' -out " + d + "server.pem'" +
                           quiet)
                              .c_str()) == 0;
    }
    ~TestCertificates() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The three files were made.
    bool ok() const { return ok_; }
    std::string ca() const { return (dir_ / "ca.pem").string(); }
    std::string certificate() const { return (dir_ / "server.pem").string(); }
    std::string key() const { return (dir_ / "server.key").string(); }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace apptest
