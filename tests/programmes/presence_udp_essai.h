#pragma once
// The test controller's answer to the consoles' search on the local network: on its UDP port it
// answers each presence request (the protocol's marker first) to the address and port it came
// from, with the marker, the checksum and its host message: its host, TCP port, base file,
// product, kind and version. Anything else is ignored.
#include "core/text/MethodesMathematique.h"
#include "sessions/types/ConstantesSessions.h"
#include "sessions/types/EnvoiHost.h"
#include <QHostAddress>
#include <QUdpSocket>
#include <cstdio>

class TRepondeurPresenceUdpEssai
{
public:
    // APort 0: a free port. False when the port cannot be bound.
    bool Ecouter(uint16_t APort, const TEnvoiHostServeur& AHost)
    {
        AHost.Serialiser(TypeVersionHostServeur::VHS_HostServeur, FContenu);
        if (!FSocket.bind(QHostAddress::AnyIPv4, APort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            std::fprintf(stderr, "udp : %s\n", qPrintable(FSocket.errorString()));
            return false;
        }
        // the group too, where the machine's interfaces allow it
        FSocket.joinMulticastGroup(QHostAddress(QStringLiteral("239.192.0.48")));
        QObject::connect(&FSocket, &QUdpSocket::readyRead, &FSocket, [this] { Repondre(); });
        return true;
    }
    uint16_t Port() const { return FSocket.localPort(); }

private:
    void Repondre()
    {
        const QByteArray marqueur(reinterpret_cast<const char*>(ConstantesSessions::MarqueurDecouverte),
                                  sizeof(ConstantesSessions::MarqueurDecouverte));
        while (FSocket.hasPendingDatagrams()) {
            QByteArray d(int(FSocket.pendingDatagramSize()), Qt::Uninitialized);
            QHostAddress de;
            quint16 port = 0;
            if (FSocket.readDatagram(d.data(), d.size(), &de, &port) < 0 || !d.startsWith(marqueur)) continue;
            const uint32_t somme = TMethodesMathematique::Crc32(FContenu.constData(), int32_t(FContenu.size()), 0xFFFFFFFFu) ^
                                   ConstantesSessions::ConstanteControleDecouverte;
            QByteArray r = marqueur;
            for (int i = 0; i < 4; ++i) r.append(char(somme >> (8 * i)));
            FSocket.writeDatagram(r + FContenu, de, port);
            std::fprintf(stderr, "udp : présence demandée par %s:%u\n", qPrintable(de.toString()), unsigned(port));
        }
    }

    QUdpSocket FSocket;
    QByteArray FContenu;
};
