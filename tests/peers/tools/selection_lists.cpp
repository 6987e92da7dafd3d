// The selection list's texts for the peer check, driven by its first argument:
// "ordre <mots>..." prints the words sorted by ComparerChainesSansCasse, one a line;
// "recherche <n> <mots triés>... -- <textes>..." prints, for each text, the line the sorted-mode
// search of a real list finds among the words; "compte <n>..." prints, for each count, the
// selection label of a check list with that many lines checked, then the separator used.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"
#include "core/text/Comparaisons.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <numeric>
#include <memory>

namespace {

class TContenuMots : public TContenuSelec
{
public:
    QStringList Mots;
    int32_t     Nb = 0;
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = Nb;
        return false;
    }
    QString GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) override
    {
        return ALigne < Mots.size() ? Mots[ALigne] : QString();
    }
};

}   // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    QTextStream sortie(stdout);
    sortie.setEncoding(QStringConverter::Utf8);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    std::unique_ptr<TContenuMots, FreeObjectDeleter> contenu(NewObject<TContenuMots>());
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    if (mode == QStringLiteral("ordre")) {
        std::stable_sort(args.begin(), args.end(), [](const QString& A, const QString& B) {
            int32_t r = 0;
            ComparerChainesSansCasse(A, B, r);
            return r < 0;
        });
        for (const QString& m : args) sortie << m << '\n';
    } else if (mode == QStringLiteral("recherche")) {
        const qsizetype fin = args.indexOf(QStringLiteral("--"));
        contenu->Mots = args.mid(0, fin);
        contenu->Nb = int32_t(contenu->Mots.size());
        liste->SetContenu(contenu.get(), {});
        for (const QString& t : args.mid(fin + 1)) sortie << liste->ChercherLigneParTexte(t, true, 0, 0, nullptr) << '\n';
    } else if (mode == QStringLiteral("compte")) {
        for (const QString& a : args) {
            contenu->Nb = a.toInt();
            liste->SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecCheck});
            liste->ListeChoix->GetLibelleSelection()->SetVisible(true);
            liste->ListeChoix->GetLibelleSelection()->SetAutomatique(false);
            TypeLignesSelec tout(contenu->Nb);
            std::iota(tout.begin(), tout.end(), 0);
            liste->SetLignesChoisies(tout);
            sortie << liste->ListeChoix->GetLibelleSelection()->Caption() << '\n';
        }
        sortie << QString::number(FormatSettings().ThousandSeparator.unicode(), 16) << '\n';
    } else {
        sortie << "mode inconnu\n";
        return 2;
    }
    return 0;
}
