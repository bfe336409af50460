#pragma once

#include <QString>

// A self-signed certificate for "localhost", made by openssl for one test
// run: the key and the certificate beside each other in `folder`.
struct TestCertificate
{
    QString certificateFile;
    QString keyFile;
    QString fingerprint; // SHA-256, "AB:CD:..."
    QString error;       // empty when it was made

    static TestCertificate make(const QString &folder);
};
