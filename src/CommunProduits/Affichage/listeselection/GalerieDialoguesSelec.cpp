#include "CommunProduits/Affichage/listeselection/GalerieDialoguesSelec.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/GalerieHauteursLignes.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The selection dialog on the screen now.
TVWSelec* DialogueAffiche()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Where the next block goes: blocks side by side, the frame below the lowest one.
struct TDisposition
{
    int32_t X = 8;
    int32_t Bas = 0;
};

// Once the next dialog shows: AAvant prepares it, then it is drawn under its title at the next
// place of the row and closed.
void PoserPendantExecution(TCanvas& ACanvas, TDisposition& APlace, const QString& ATitre,
                           std::function<void(TVWSelec*)> AAvant = {})
{
    QTimer::singleShot(0, qApp, [&ACanvas, &APlace, ATitre, AAvant = std::move(AAvant)] {
        TVWSelec* d = DialogueAffiche();
        if (!d) return;
        if (AAvant) AAvant(d);
        QApplication::processEvents();
        TitreGalerie(ACanvas, APlace.X, 8, ATitre);
        ACanvas.Font.Style = {TFontStyle::fsBold};
        const int32_t largeurTitre = ACanvas.TextWidth(ATitre);
        ACanvas.Font.Style = {};
        PoserFiche(ACanvas, *d, APlace.X, 30);
        APlace.X += std::max(largeurTitre, d->width()) + 24;
        APlace.Bas = std::max(APlace.Bas, 30 + d->height());
        d->Fermer(TVWSelec::cResultatAnnule);
    });
}

// A round picture of one colour.
TGraphic Pastille(QColor ACouleur)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ACouleur.darker(140));
    p.setBrush(ACouleur);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.end();
    return TGraphic(image);
}

TypeInfoChar Glyphe(TypeCodeChar ACode)
{
    TypeInfoChar g = TypeInfoChar::Empty();
    g.FCodeChar = ACode;
    g.FontColor = clNone;   // the cell's text colour, in either display mode
    return g;
}

}   // namespace

void PageDialoguesSelection(TCanvas& ACanvas)
{
    using OS = TypeOptionSelec;
    using OL = TypeOptionListeSelec;
    TDisposition place;
    {
        const QStringList classes{QStringLiteral("6e A"), QStringLiteral("6e B"), QStringLiteral("5e A"),
                                  QStringLiteral("5e B"), QStringLiteral("4e A"), QStringLiteral("3e Europe")};
        std::unique_ptr<TContenuSelecStrings, FreeObjectDeleter> contenu(
            NewObject<TContenuSelecStrings>(&classes, QStringLiteral("Classe")));
        std::unique_ptr<TVWSelec> d(TVWSelec::CreateSurRect(QStringLiteral("Classes à imprimer"), {}));
        d->Liste()->DefinirLignesTitre({1.0});
        PoserPendantExecution(ACanvas, place, QStringLiteral("Liste à cocher, « Valider »"),
                              [](TVWSelec* dialogue) { dialogue->Liste()->BasculerCoche(4, 0); });
        d->ChoisirDansContenuStrings(contenu.get(), int32_t(classes.size()), {0, 2, 3}, {OS::cSelecModale},
                                     {OL::cSelecAvecCheck});
    }
    {
        TGraphic cours = Pastille(QColor(0x2e, 0x86, 0xc1)), permanence = Pastille(QColor(0x27, 0xae, 0x60)),
                 reunion = Pastille(QColor(0xe6, 0x7e, 0x22)), sortie = Pastille(QColor(0xc0, 0x39, 0x2b));
        PoserPendantExecution(ACanvas, place, QStringLiteral("Énumération avec images"));
        TRect position;
        TSaisieStd::SaisirEnumerationAvecRetourPosition(
            QStringLiteral("Nature de l'activité"),
            {QStringLiteral("Cours"), QStringLiteral("Permanence"), QStringLiteral("Réunion"),
             QStringLiteral("Sortie pédagogique")},
            {QStringLiteral("Un cours de l'emploi du temps")}, {&cours, &permanence, &reunion, &sortie}, {}, 2, -1,
            {OS::cSelecModale}, {}, position, nullptr);
    }
    {
        TVWLabel libelle;
        libelle.SetAutoSize(false);
        libelle.SetCaption(QStringLiteral("Jour de la réunion parents-professeurs :"));
        libelle.resize(240, 20);
        PoserPendantExecution(ACanvas, place, QStringLiteral("Contrôle additionnel"));
        TRect position;
        TSaisieStd::SaisirEnumerationAvecRetourPosition(
            QStringLiteral("Réunion"),
            {QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Jeudi"), QStringLiteral("Vendredi")},
            {}, {}, {Glyphe(C_icon_ical), Glyphe(C_icon_ical), Glyphe(C_icon_ical)}, 0, -1, {OS::cSelecModale}, {},
            position, &libelle);
    }
    {
        // the page of adapted row heights, drawn into its own picture and laid on this one
        QImage image(560, 340, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            TPainterCanvas c(&image);
            c.Font = ACanvas.Font;
            PageHauteursLignesAdaptees(c);
        }
        ACanvas.Draw(0, place.Bas + 16, TGraphic(image));
    }
}
