// The display order of the tree-capable content's line table for the peer check. Reads fixtures
// from stdin, separated by lines "--": one line per table line, "indentation<TAB>kind<TAB>sort
// text", added in that order; prints for each fixture the creation orders of the lines shown, one
// a line, then "--". The first argument picks the order: "index" (no sort column) or "colonne"
// (column 0 ascending).
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"
#include "core/containers/CollationService.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

namespace {

void Afficher(TTableAffBalaise& ATable, bool AColonne, QTextStream& ASortie)
{
    if (AColonne) ATable.SetColonnesTri({0}, false);
    ATable.MajVisibilitesEtTri();
    for (int32_t i = 0; i < ATable.IndexTri()->Nombre(); ++i)
        ASortie << ATable.Xi()->GetContenu(ATable.LigneEnNumero(i)).FOrdreCreation << '\n';
    ASortie << "--\n";
}

}   // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const QString mode = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    if (mode != QStringLiteral("index") && mode != QStringLiteral("colonne")) return 2;
    QTextStream entree(stdin);
    entree.setEncoding(QStringConverter::Utf8);
    QTextStream sortie(stdout);
    sortie.setEncoding(QStringConverter::Utf8);

    auto nouvelle = [] {
        return std::unique_ptr<TTableAffBalaise, FreeObjectDeleter>(
            NewObject<TTableAffBalaise>(TypeMethodeGetTexteChamp(), TypeMethodeSurDeploiementArticle()));
    };
    auto table = nouvelle();
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        if (ligne == QStringLiteral("--")) {
            Afficher(*table, mode == QStringLiteral("colonne"), sortie);
            table = nouvelle();
            continue;
        }
        const QStringList champs = ligne.split(QLatin1Char('\t'));
        if (champs.size() != 3) return 3;
        table->AjouterLigneAvecTri(champs[1].toInt(), 0, 0, champs[0].toInt(), {}, champs[2],
                                   TypeEtatCoche::cEtatDecoche, TypeSelectionLigne::cSelectionInitiale);
    }
    return 0;
}
