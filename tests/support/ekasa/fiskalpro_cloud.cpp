/*
 * Runs a scripted HTTPS service as a Python process and talks to it through files in a work
 * folder. Expected turns go out as JSON, and the requests it received come back as one JSON object
 * per line.
 */
#include "support/ekasa/fiskalpro_cloud.h"

#include "support/processes.h"

#include <QJsonDocument>

namespace ravik {

// The certificate, key and an empty list of turns are written before the server starts, as it is
// pointed at them. The certificate is then named in SSL_CERT_FILE for this whole process.
FiskalproCloud::FiskalproCloud() {
    run("openssl",
        QProcess::splitCommand(u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                               "-subj /CN=test -addext subjectAltName=IP:127.0.0.1")
            << "-out" << work_ / "certificate"
            << "-keyout" << work_ / "key");
    work_.write("turns.json", "[]");
    start("fiskalpro_cloud.py", {work_.path(), work_ / "certificate", work_ / "key"});
    trusted_before_ = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", (work_ / "certificate").toUtf8());
}

FiskalproCloud::~FiskalproCloud() {
    qputenv("SSL_CERT_FILE", trusted_before_);
}

void FiskalproCloud::expect(const Turn& turn) {
    turns_.append(QJsonObject{{"status", turn.status},
                              {"reply", QString::fromUtf8(turn.reply)},
                              {"delay", turn.delay},
                              {"pieces", turn.pieces},
                              {"close", turn.close}});
    // The whole list is written anew, including turns already taken, so positions in it don't
    // shift.
    work_.write("turns.json", QJsonDocument(turns_).toJson());
}

std::vector<FiskalproCloud::Request> FiskalproCloud::requests() const {
    std::vector<Request> all;
    for (const QByteArray& line : lines_of("requests")) {
        const QJsonObject read = QJsonDocument::fromJson(line).object();
        all.push_back({read["method"].toString(), read["path"].toString(),
                       read["headers"].toObject(), read["body"].toString().toUtf8()});
    }
    return all;
}

}  // namespace ravik
