// The base search's walk over a folder: the window made offscreen as the data-server band makes
// it, every kind of the band chosen together, the walk run, then each found file's full path
// printed on its own line, and the status last.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "console/dataservers/RechercheFichiers.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage : peer_tool_recherche_bases <dossier>\n");
        return 2;
    }
    std::unique_ptr<TRechercheFichiers> fiche(CreerFiche<TRechercheFichiers>(nullptr));
    fiche->SetListeExtensions(ExtensionsRechercheBases());
    fiche->ComboRech()->setCurrentIndex(fiche->ComboRech()->count() - 1);
    QString racine = QString::fromLocal8Bit(argv[1]);
    if (!racine.endsWith(u'/')) racine += u'/';
    fiche->LancerRecherche(racine);
    for (int i = 0; i < fiche->ListeRecherche()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = fiche->ListeRecherche()->topLevelItem(i);
        std::printf("%s\n", (it->text(1) + it->text(0)).toUtf8().constData());
    }
    std::printf("statut %s\n", fiche->Statut().toUtf8().constData());
    return 0;
}
