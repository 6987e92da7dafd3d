// Peer-check tool: reads one request per line on stdin ("<command> <argument>...", texts and
// bytes in hexadecimal) and answers one line each on stdout (hexadecimal too, or
// "erreur <message>").
#include "core/Exception.h"
#include "core/Stream.h"
#include "core/text/Codages.h"
#include "core/text/Encoding.h"
#include "core/text/EntitesSgml.h"
#include "core/text/FichierTexte.h"
#include "core/text/MethodesMathematique.h"
#include "core/text/UtilitairesChaines.h"
#include <QStringList>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Answers text, encoding and checksum requests, one line in and one line out. main splits the line
// at spaces and Repondre picks the command from the first word, decoding the arguments as that
// command needs. Requests share no state, apart from files that "ecrire" leaves for "lire". An
// exception becomes an "erreur" answer and the loop goes on, so answers stay in step with
// requests.
QString Texte(const QString& AHexa)
{
    return QString::fromUtf8(QByteArray::fromHex(AHexa.toLatin1()));
}
std::string Hexa(const QString& ATexte)
{
    return ATexte.toUtf8().toHex().toStdString();
}

// The encodings by the names the script uses.
TEncoding* Encodage(const QString& ANom, std::unique_ptr<TEncoding>& APossede)
{
    // The named encodings leave APossede empty; the caller does not own them.
    if (ANom == u"utf8") return TEncoding::UTF8();
    if (ANom == u"utf16le") return TEncoding::Unicode();
    if (ANom == u"utf16be") return TEncoding::BigEndianUnicode();
    if (ANom == u"ansi") return TEncoding::ANSI();
    if (ANom == u"ascii") return TEncoding::ASCII();
    // Any other name is taken as a number, such as "1252", and the encoding then belongs to
    // APossede, which must live as long as the returned pointer is used.
    APossede = TEncoding::GetEncoding(ANom.toInt());
    return APossede.get();
}

std::string Repondre(const QStringList& A)
{
    // value() gives an empty string for a missing argument, so a short request does not index past
    // the list.
    const QString& commande = A.value(0);
    if (commande == u"entite") {
        RefPtr<IEntiteSgml> e;
        return TEntitesHtmlParDefaut::GetEntitesHtml()->TryChercherEntiteParNom(A.value(1), e)
                   ? std::to_string(e->GetCode())
                   : "absente";
    }
    if (commande == u"nbentites") return std::to_string(TEntitesHtmlParDefaut::GetEntitesHtml()->Count());
    if (commande == u"url") return Hexa(EncoderUrlFormulaire(Texte(A.value(1))));
    if (commande == u"accents") return Hexa(SupprimerAccents(Texte(A.value(1))));
    if (commande == u"base64") return EncoderBase64Ansi(Texte(A.value(1))).toStdString();
    const QByteArray octets = QByteArray::fromHex(A.value(1).toLatin1());
    if (commande == u"hexa") return OctetsVersHexa(octets.constData(), int32_t(octets.size()), true).toStdString();
    if (commande == u"octets") {
        // Two digits make one byte, so 6 digits give a buffer of 3. The digits go in undecoded,
        // since their decoding is what this command exercises.
        QByteArray lu(A.value(1).size() / 2, '\0');
        if (!TryHexaVersOctets(A.value(1), lu.data(), int32_t(lu.size()))) return "refuse";
        return lu.toHex().toStdString();
    }
    if (commande == u"crc16") return std::to_string(TMethodesMathematique::Crc16(octets.constData(), int32_t(octets.size())));
    if (commande == u"crc32") return std::to_string(TMethodesMathematique::Crc32(octets.constData(), int32_t(octets.size()), 0));
    if (commande == u"crc32old") return std::to_string(TMethodesMathematique::Crc32_Old(Texte(A.value(1))));
    // The path is plain text, not hexadecimal, and cannot hold a space because the line is split
    // there. The encoding's owner is declared before the file, so it is destroyed after it.
    if (commande == u"ecrire") {   // ecrire <file> <encoding> <text>
        std::unique_ptr<TEncoding> possede;
        TFichierTexte f(A.value(1), ModesFichier::fmCreate);
        return std::to_string(f.EcrireContenu(Texte(A.value(3)), Encodage(A.value(2), possede)));
    }
    if (commande == u"lire") {   // lire <file> <default encoding>
        std::unique_ptr<TEncoding> possede;
        TFichierTexte f(A.value(1), ModesFichier::fmOpenRead);
        QString contenu;
        f.LireContenu(contenu, Encodage(A.value(2), possede));
        return Hexa(contenu);
    }
    return "erreur requete";
}

} // namespace

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        try {
            // Repondre finishes before its answer is written, so an exception leaves no half line
            // ahead of the "erreur" one.
            std::cout << Repondre(QString::fromStdString(ligne).split(u' ')) << '\n';
        } catch (const std::exception& e) {
            std::cout << "erreur " << TexteException(e).toStdString() << '\n';
        }
    }
    return 0;
}
