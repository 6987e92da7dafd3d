// Peer-check tool for the SMTP settings frame's probe: one JSON line per case on stdin
//   {"serveur", "port", "chiffrement", "implicite", "authentification", "login", "motdepasse", "trace"}
// shows the case's configuration in the frame, presses "Interroger le serveur SMTP" (Shift and Ctrl
// held when "trace" is set) and writes one JSON line: the message boxes shown, the settings the
// frame then holds, and the trace file's path. The authority of the servers' certificates is "ca"
// of the first line, trusted through our certificate store.
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "security/Certificat.h"
#include "testing/BoitesRelevees.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir magasins;
    QDir().mkpath(magasins.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(magasins.path() + QStringLiteral("/m"));
    DefinirDossiersMagasinsCertificats(magasins.path() + QStringLiteral("/u"), magasins.path() + QStringLiteral("/m"));
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(pile.Get());
    QString trace;
    TCallBackClientSmtpInterrogateurServeur::OuvreurTrace() = [&trace](const QString& AChemin) { trace = AChemin; };
    bool autoriteChargee = false;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
        QJsonObject sortie;
        try {
            if (!autoriteChargee && json.contains(u"ca")) {
                QFile ca(json[u"ca"].toString());
                ca.open(QIODevice::ReadOnly);
                OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
                autoriteChargee = true;
            }
            TypeParametresSmtp p = ParametresSmtpParDefaut();
            p.InitialiserValeursChiffrees();
            TypeConfigSmtp& c = p.ConfigSmtp;
            c.NomServeur = json[u"serveur"].toString();
            c.PortTcpServeur = uint16_t(json[u"port"].toInt());
            c.SansChiffrement = !json[u"chiffrement"].toBool();
            c.TLSImplicite = json[u"implicite"].toBool();
            c.AvecAuthentification = json[u"authentification"].toBool();
            c.Identifiant = TypeLoginChiffre::Create(json[u"login"].toString());
            c.MotDePasse = TypeMotDePasseChiffre::Create(json[u"motdepasse"].toString());
            c.TimeOut = 10000;
            QWidget hote;
            auto* frame = NewObject<TFrameParametresMessagerie>(&hote, nullptr, nullptr, nullptr, p, true);
            const bool avecTrace = json[u"trace"].toBool();
            frame->LireTouches = [avecTrace] {
                return avecTrace ? Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) : Qt::KeyboardModifiers();
            };
            boites->Boites.clear();
            trace.clear();
            frame->btnInterrogerClick();
            const TypeConfigSmtp lu = frame->GetConfigSmtpSaisie();
            sortie[u"boites"] = QJsonArray::fromStringList(boites->Boites);
            sortie[u"port"] = int(lu.PortTcpServeur);
            sortie[u"chiffrement"] = !lu.SansChiffrement;
            sortie[u"implicite"] = lu.TLSImplicite;
            sortie[u"anciennes_versions"] = lu.AccepterAnciennesVersionsTLS;
            sortie[u"authentification"] = lu.AvecAuthentification;
            sortie[u"oauth"] = lu.GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth;
            sortie[u"trace"] = trace;
        } catch (const std::exception& E) {
            sortie[u"exception"] = TexteException(E);
        }
        std::cout << QJsonDocument(sortie).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    return 0;
}
