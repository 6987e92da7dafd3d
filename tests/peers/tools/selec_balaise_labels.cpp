// The count labels of the tree-capable selection content for the peer check: for each argument
// "<records>:<chosen>[:<categories>]" it fills a check list whose screen shows every record under
// each category (two when not given; the first <chosen> records initially checked) and prints the
// list's extraction and selection labels, tab-separated; then the thousands separator used, in
// hexadecimal.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

namespace {

class TContenuDeuxEquipes : public TContenuSelecBalaise
{
public:
    int32_t NbFiches = 0;
    int32_t NbChoisies = 0;
    uint32_t NbEquipes = 2;
    void RemplirLignes() override
    {
        const TypeCliquabiliteLigne categorie{TypeCliquabilite::cNonSelectionnable, TypeCliquabilite::cCategorie};
        for (uint32_t equipe = 1; equipe <= NbEquipes; ++equipe) {
            GetTableAff()->AjouterLigne(1, equipe, 0, 0, categorie, TypeEtatCoche::cEtatDecoche,
                                        TypeSelectionLigne::cSelectionInitiale);
            for (int32_t i = 0; i < NbFiches; ++i)
                GetTableAff()->AjouterLigne(2, uint32_t(i + 1), 0, 1, {},
                                            i < NbChoisies ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche,
                                            TypeSelectionLigne::cSelectionInitiale);
        }
    }
};

}   // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    QTextStream sortie(stdout);
    sortie.setEncoding(QStringConverter::Utf8);
    for (int i = 1; i < argc; ++i) {
        const QStringList champs = QString::fromUtf8(argv[i]).split(u':');
        std::unique_ptr<TContenuDeuxEquipes, FreeObjectDeleter> contenu(NewObject<TContenuDeuxEquipes>());
        contenu->NbFiches = champs.value(0).toInt();
        contenu->NbChoisies = champs.value(1).toInt();
        if (champs.size() > 2) contenu->NbEquipes = champs[2].toUInt();
        std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
        liste->DefinirColonnes({0}, {120}, {}, {});
        liste->ListeChoix->GetLibelleExtraction()->SetVisible(true);
        liste->ListeChoix->GetLibelleSelection()->SetVisible(true);
        if (!liste->SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecCheck})) return 3;
        liste->ListeChoixSurAfficherInfos(nullptr);
        sortie << liste->ListeChoix->GetLibelleExtraction()->Caption() << '\t'
               << liste->ListeChoix->GetLibelleSelection()->Caption() << '\n';
        liste.reset();
    }
    sortie << QString::number(FormatSettings().ThousandSeparator.unicode(), 16) << '\n';
    return 0;
}
