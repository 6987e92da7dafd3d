/*
 * Draws the spreadsheet mode of a list and its statistics window onto a canvas, from generated
 * data. PageStatistiques makes sure the statistics extension is registered, builds a three-column
 * list, selects columns and renders each state to an image. Events are processed before each
 * render, and the list is destroyed before the extension is withdrawn.
 */
#include "CommunProduits/Affichage/statistiques/GalerieStatistiques.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"
#include "core/DictionnaireExtensions.h"

#include <QApplication>
#include <QImage>

using namespace EssaiColonnes;

namespace {

// Makes a column whose cells are computed from the row number alone, so successive renders show
// the same data. AGenre picks text for 0, a number for 1 and a time for anything else.
TColonneEssai* Colonne(const QString& ANom, int32_t AGenre)
{
    auto* c = new TColonneEssai(ANom, 80, QString());
    c->Autorisee = true;
    c->TitreCourt = c->TitreLong = ANom;
    // AGenre is captured by value because the function is stored in the column and called after
    // Colonne has returned.
    c->FInfos = [AGenre](uint32_t N, TListOkTDrawState&, TypeInfosCell& AInfos) {
        static const char* const villes[] = {"Lyon", "Nice", "Lyon", "Brest", "Nice", "Lyon"};
        switch (AGenre) {
        case 0: AInfos = TypeInfosCell::CreateStd(QString::fromLatin1(villes[N % 6]), TAlignment::taLeftJustify, {}); break;
        // Values run from 0 to 22.25 in quarters: row 3 gives 111 % 90 = 21, hence 5.25.
        case 1: AInfos = TypeInfosCell::CreateNombre(double(N * 37 % 90) / 4, 2); break;
        // Minutes from 8:00 on, divided by 1440 to get a fraction of a day: row 3 gives 480 + 75 =
        // 555 minutes, or 9:15.
        default: AInfos = TypeInfosCell::CreateTime(double(8 * 60 + N * 25 % 300) / 1440); break;
        }
        return true;
    };
    return c;
}

QImage Rendu(QWidget& AWidget)
{
    QImage image(AWidget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so areas the widget does not paint must be cleared first.
    image.fill(Qt::transparent);
    AWidget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

}   // namespace

void PageStatistiques(TCanvas& ACanvas)
{
    const RefPtr<IInstanciateurStatistiquesListe> fabrique(NewObject<TInstanciateurStatistiquesListe>());
    TDictionnaireExtensions* extensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    // Remembers whether this call did the registering, so that an extension installed by someone
    // else is neither replaced here nor removed at the end.
    const bool enregistre = !extensions->Connait(IInstanciateurStatistiquesListe::IID);
    if (enregistre) extensions->AjouterExtension(IInstanciateurStatistiquesListe::IID, fabrique.Get());
    {
        QWidget fiche;
        auto* p = new TVWSkinListe(&fiche);
        p->AjouterColonne(Colonne(QStringLiteral("Ville"), 0));
        p->AjouterColonne(Colonne(QStringLiteral("Note"), 1));
        p->AjouterColonne(Colonne(QStringLiteral("Arrivée"), 2));
        p->SetFixedCols(0);
        auto* source = NewObject<TInterfaceurEssai>(12);
        // Holds a reference to the row source until the end of the block, beyond the deletion of
        // the list.
        RefPtr<IInterfaceurListe> garde(source);
        p->SetInterfaceurListe(source);
        p->AffecterNombreLignes(12, 0, 0);
        fiche.resize(330, 300);
        p->setGeometry(0, 0, 330, 300);
        p->ActiverModeTableur();
        p->Liste()->SelectionnerColonnes(1, 2);
        QApplication::processEvents();
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Mode tableur, colonnes B et C"));
        ACanvas.Draw(8, 30, TGraphic(Rendu(*p)));
        // If no statistics window was opened, only the list is drawn.
        if (auto* f = static_cast<TFormSkinListeStats*>(p->FenetreStats() ? p->FenetreStats()->GetFiche() : nullptr)) {
            f->resize(699, 376);
            f->PageCtrlStats()->setCurrentIndex(0);
            QApplication::processEvents();
            TitreGalerie(ACanvas, 350, 8, QStringLiteral("Statistiques numériques"));
            ACanvas.Draw(350, 30, TGraphic(Rendu(*f)));
            // The graph page over the notes column.
            p->Liste()->SelectionnerColonne(1);
            f->PageCtrlStats()->setCurrentIndex(1);
            QApplication::processEvents();
            TitreGalerie(ACanvas, 350, 420, QStringLiteral("Statistiques graphe"));
            ACanvas.Draw(350, 442, TGraphic(Rendu(*f)));
        }
        p->QuitterModeTableur();
        // Deleted by hand although fiche is its parent: garde is declared later than fiche and
        // would be released first, before fiche destroyed the list.
        delete p;
        QApplication::processEvents();
    }
    if (enregistre) extensions->SupprimerExtension(IInstanciateurStatistiquesListe::IID);
}
