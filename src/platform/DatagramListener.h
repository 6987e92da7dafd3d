#pragma once
// A Unix datagram socket bound to a path, that receives what local senders write to it (the
// system log's side of the socket, for checking what the program logs).
#include <QByteArray>
#include <QString>

class DatagramListener
{
public:
    // Binds the path (replaced when a socket file is there already).
    explicit DatagramListener(const QString& APath);
    ~DatagramListener();
    DatagramListener(const DatagramListener&) = delete;
    DatagramListener& operator=(const DatagramListener&) = delete;

    bool IsValid() const { return FFd >= 0; }
    // One datagram, or an empty array after ATimeoutMs.
    QByteArray Receive(int ATimeoutMs = 5000);

private:
    QString FPath;
    int     FFd = -1;
};
