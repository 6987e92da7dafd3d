// Peer-check tool for mail texts: one request per line on stdin, texts in hexadecimal UTF-8;
// one answer per line on stdout, in hexadecimal, or "erreur <message>".
//   entete <texte> <0|1>          the header encoded (paired quotes with 1)
//   courrier <sujet> <nom> <corps> <piece>   a whole mail: a text part and a Base64 attachment
//   adresses <nom> <adresse>...   the names and addresses as a "To" header lists them
#include "core/Exception.h"
#include "network/CourrierElectronique.h"
#include "network/ObjetMime.h"
#include <QStringList>
#include <iostream>
#include <string>

namespace {

QString Texte(const QString& AHexa)
{
    return QString::fromUtf8(QByteArray::fromHex(AHexa.toLatin1()));
}

std::string Hexa(const QString& ATexte)
{
    return ATexte.toUtf8().toHex().toStdString();
}

std::string Repondre(const QStringList& A)
{
    if (A.value(0) == u"entete" && A.size() == 3)
        return Hexa(TEncodageEnteteMime::EncoderEntete(Texte(A[1]), A[2] == u"1"));
    if (A.value(0) == u"courrier" && A.size() == 5) {
        TObjetMime courrier(QStringLiteral("multipart/mixed; boundary=\"=_frontiere_1\""), {});
        courrier.SetSeparateur(QStringLiteral("=_frontiere_1"));
        courrier.AjouterEntete(QStringLiteral("Subject: ") + Texte(A[1]));
        courrier.AjouterEntete(QStringLiteral("From: \"") + Texte(A[2]) + QStringLiteral("\" <expediteur@exemple.fr>"));
        TObjetMime* texte = courrier.AjouterSection(QStringLiteral("text/plain; charset=utf-8"), QStringLiteral("base64"));
        texte->SetContenu(TObjetMime::EncoderEnBase64(Texte(A[3]).toUtf8()));
        TObjetMime* piece = courrier.AjouterSection(QStringLiteral("application/octet-stream; name=\"piece.bin\""),
                                                    QStringLiteral("base64"));
        piece->SetContenu(TObjetMime::EncoderEnBase64(QByteArray::fromHex(A[4].toLatin1())));
        return Hexa(courrier.EnChaine({QStringLiteral("To: destinataire@exemple.fr")}, true));
    }
    if (A.value(0) == u"adresses" && A.size() % 2 == 1) {
        TypeNomsEtAdressesEMail noms;
        for (qsizetype i = 1; i + 1 < A.size(); i += 2) noms.push_back(TypeNomEtAdresseEMail::Create(Texte(A[i]), Texte(A[i + 1])));
        return Hexa(NomsEtAdressesEnTextes(noms).join(QStringLiteral(", ")));
    }
    return "erreur requête inconnue";
}

} // namespace

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        std::string reponse;
        try {
            reponse = Repondre(QString::fromStdString(ligne).split(u' ', Qt::SkipEmptyParts));
        } catch (const Exception& E) {
            reponse = "erreur " + E.Message().toStdString();
        }
        std::cout << reponse << '\n';
    }
    return 0;
}
