// The downloads of single files by HTTP, which `Ftp_internet` offers beside FTP.

#include "autkom/channels/ftp_internet.h"
#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/os/files.h"

#include <QUrl>

namespace ravik {
namespace {

bool is_address(const QString& name) {
    return name.contains("http://", Qt::CaseInsensitive) ||
           name.contains("https://", Qt::CaseInsensitive);
}

}  // namespace

QString Ftp_internet::http_address(const QString& name) const {
    if (is_address(name))
        return alltrim(name);
    return "http://" + alltrim(httpserver) + alltrim(httppath) + '/' + alltrim(name);
}

bool Ftp_internet::http_getfile(const QString& name) {
    return download(http_address(name), name);
}

bool Ftp_internet::chttp_getfile(const QString& name) {
    return download("http://" + alltrim(httpserver) + alltrim(httppath) + '/' + alltrim(name),
                    name);
}

bool Ftp_internet::msxml_getfile(const QString& name) {
    return download(http_address(name), name, &respxml);
}

bool Ftp_internet::download(const QString& address, const QString& name, QByteArray* body) {
    nError = 1;
    cErrorMsg.clear();
    ftpvelkost = ftpprenesene = 0;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != "http" && url.scheme() != "https")) {
        cErrorMsg = "Adresa " + address + " nie je platná.";
        return false;
    }
    try {
        // The local name of an address is its last component, which must stay in the folder.
        const QString target = !is_blank(lctarget)
                                   ? resolve_path(alltrim(lctarget))
                                   : path_inside(resolve_path(ftp_fulladr()),
                                                 is_address(name) ? url.fileName() : alltrim(name));
        const HttpResponse response = http_get(url.toEncoded());
        if (response.status < 200 || response.status > 299) {
            cErrorMsg = QString("Server %1 odpovedal %2, súbor sa nestiahol.")
                            .arg(url.host())
                            .arg(response.status);
            return false;
        }
        ftpvelkost = ftpprenesene = response.body.size();
        write_file(target, response.body);
        if (body)
            *body = response.body;
    } catch (const Error& error) {
        cErrorMsg = error.text();
        return false;
    }
    nError = 0;
    return true;
}

}  // namespace ravik
