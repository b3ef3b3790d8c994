/*
 * A local HTTP server for tests that answers every request, whatever its path, with one fixed body
 * under the given Content-Type, and closes each connection after replying.
 */
#pragma once

#include "platform/Text.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <string>

// Answers every HTTP request on the local host with the same body under a
// Content-Type.
class OnePageServer : public QTcpServer {
public:
    OnePageServer(QByteArray body, QByteArray contentType)
        : body_(std::move(body)),
          contentType_(std::move(contentType))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The reply goes out once a chunk that has been read holds the blank line ending
                // the request headers; the path and any request body are ignored.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType_ + "\r\nContent-Length: "
                              + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one, which address() then reports.
        listen(QHostAddress::LocalHost);
    }
    Text address() const { return "http://127.0.0.1:" + std::to_string(serverPort()) + "/update.html"; }

private:
    QByteArray body_;
    QByteArray contentType_;
};
