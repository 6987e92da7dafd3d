// Peer-check tool for the DATA block of a persisted table.
//   write: lines "KEY <hex>", "IV <hex>", "CLEAR <hex>" and "ENC <hex>" (the same three articles
//          in clear and enciphered, one of four deleted first), "MA <hex>" (the journal of one
//          enciphered creation).
//   read <clear|enc>: reads one hex block per line on stdin and answers "ok <json>" (counter,
//          articles, state 14, error text) or "erreur <class>: <message>".
#include "database/base/NetXiEssai_testsupport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>
#include <string>

namespace {

void Remplir(TMondeNetEssai& AMonde)
{
    AMonde.Creer(QStringLiteral("Dupont Jean"), 40, 12.5);
    const uint32_t n = AMonde.Creer(QStringLiteral("Supprimé"), 1);
    AMonde.Creer(QStringLiteral("Zoé Ñandú"), 27, -3.25);
    AMonde.Creer(QStringLiteral("Martin"), 31);
    AMonde.Table->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
}

int Ecrire()
{
    std::cout << "KEY " << TMondeNetEssai::Cle().toHex().constData() << "\n";
    std::cout << "IV " << TMondeNetEssai::Vecteur().toHex().constData() << "\n";
    TMondeNetEssai clair(false);
    Remplir(clair);
    std::cout << "CLEAR " << clair.Ecrire().toHex().constData() << "\n";
    TMondeNetEssai chiffre(true);
    Remplir(chiffre);
    std::cout << "ENC " << chiffre.Ecrire().toHex().constData() << "\n";
    TMondeNetEssai journal(true);
    journal.Creer(QStringLiteral("Journalisé"), 64, 2);
    std::cout << "MA " << journal.Item->Journal().toHex().constData() << "\n";
    return 0;
}

int Lire(bool AChiffre)
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        TMondeNetEssai m(AChiffre);
        QString erreur;
        try {
            m.Lire(QByteArray::fromHex(QByteArray::fromStdString(ligne)));
        } catch (const EResultat& E) {
            erreur = MessageCompletResultat(const_cast<EResultat&>(E).GetResultat().Get(), false, QStringLiteral(" | "));
        } catch (const std::exception& E) {
            std::cout << "erreur " << TexteException(E).toStdString() << std::endl;
            continue;
        }
        QJsonArray articles;
        for (uint32_t n : m.Table->NumerosParIdent()) {
            const TypeArticleNetEssai a = m.Table->GetArticle(n);
            articles.append(QJsonArray{double(a.Ident), a.Nom, a.Age, a.Solde});
        }
        const QJsonObject o{{"compteur", double(m.Table->CompteurIdent())},
                            {"articles", articles},
                            {"etat14", bool(m.Base->FEtats & (1u << 14))},
                            {"erreur", erreur}};
        std::cout << "ok " << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write") return Ecrire();
    if (mode == "read") return Lire(argc > 2 && std::string(argv[2]) == "enc");
    std::cerr << "usage: data_blocks write | read <clear|enc>\n";
    return 2;
}
