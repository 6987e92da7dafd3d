#include "CommunProduits/Affichage/listeselection/GalerieListeSelec.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/ControleParesseux.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QPointer>
#include <QImage>
#include <memory>

namespace {

// Lines: level-1 groups, level-2 groups, then the subjects under them.
struct TLigneGalerie
{
    int32_t     Niveau;   // 1, 2: a group line; 0: a subject
    const char* Matiere;
    int32_t     Heures;
    const char* Salle;
};

const TLigneGalerie Lignes[] = {
    {1, "Sciences", 0, ""},      {2, "Physique-chimie", 0, ""}, {0, "Mécanique", 3, "B12"},
    {0, "Optique", 2, "B14"},    {0, "Travaux pratiques", 4, ""}, {2, "SVT", 0, ""},
    {0, "Génétique", 2, "C03"},  {0, "Géologie", 1, "C04"},       {1, "Lettres", 0, ""},
    {2, "Langues", 0, ""},       {0, "Anglais", 3, "A21"},        {0, "Espagnol", 2, "A22"},
};
constexpr int32_t NombreLignes = int32_t(std::size(Lignes));

class TContenuGalerie : public TContenuSelec
{
public:
    bool AvecCoches = true;
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = NombreLignes;
        return false;
    }
    bool EstLigneCumul(TListeSelec*, int32_t ALigne) override { return ALigne >= 0 && Lignes[ALigne].Niveau > 0; }
    TypeEtatCoche GetEtatCocheInitial(TListeSelec*, int32_t ALigne) override
    {
        if (ALigne == 1) return TypeEtatCoche::cEtatMixte;
        return ALigne == 2 || ALigne == 3 || ALigne == 10 ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
    }
    bool EstCocheVerrouillee(int32_t ALigne) override { return ALigne == 7; }
    QString GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t) override
    {
        switch (AColonne) {
        case 0: return QStringLiteral("Matière");
        case 1: return QStringLiteral("Heures");
        case 2: return QStringLiteral("Salle");
        default: return QStringLiteral("Détails");
        }
    }
    QString GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override
    {
        if (ALigne == -1) return AColonne == 0 ? QStringLiteral("Nouveau") : QString();
        if (ALigne < 0 || ALigne >= NombreLignes) return {};
        const TLigneGalerie& l = Lignes[ALigne];
        if (l.Niveau > 0) return AColonne == 0 ? QString::fromUtf8(l.Matiere) : QString();
        switch (AColonne) {
        case 0: return QString::fromUtf8(l.Matiere);
        case 1: return ALigne == 4 ? QStringLiteral("Salles B12 et B14, cellules fusionnées") : QStringLiteral("%1 h").arg(l.Heures);
        case 2: return QString::fromUtf8(l.Salle);
        default: return QString();
        }
    }
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override
    {
        if (ALigne < 0 || ALigne >= NombreLignes) return true;
        const TLigneGalerie& l = Lignes[ALigne];
        if (l.Niveau > 0) {
            AOptions.InitCumul(l.Niveau, false);
            AOptions.InfosCumul.FLevelMax = 3;
            return true;
        }
        if (AColonne == 1) AOptions.HAlign = TAlignment::taRightJustify;
        if (ALigne == 4 && (AColonne == 1 || AColonne == 2)) AOptions.ColsContenuAFusionner = {1, 2};
        if (ALigne == 4 && AColonne == 1) AOptions.HAlign = TAlignment::taCenter;
        if (ALigne == 6 && AColonne == 2) AOptions.InitShade();
        if (ALigne == 7 && AColonne == 2) AOptions.InitDeactivated();
        if (ALigne == 11 && AColonne == 2) AOptions.InitCouleur(HtmlColor(0x4A90D9));
        if (AColonne == 3)
            AOptions.AjouterBouton3Pts(QStringLiteral("details_%1").arg(ALigne), QStringLiteral("Détails de la matière"),
                                       {}, TPicTextPosition::ptpRightPicCenterTxt);
        return true;
    }
    TypeInfoChar GetCaractereCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override
    {
        if (AColonne != 3 || ALigne < 0 || ALigne >= NombreLignes || Lignes[ALigne].Niveau > 0) return {};
        AOptions.HAlign = TAlignment::taLeftJustify;
        AOptions.Hint = QStringLiteral("Matière validée");
        return TypeInfoChar::CreateBasic(ALigne % 2 ? C_icon_ok : C_icon_info_sign, ALigne % 2 ? clGreen : clBlue,
                                         TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    }
    QString GetTexteFixedBottomRow(TListeSelec*, int32_t AColonne, int32_t ARang,
                                   TypeOptionsAffichageCellule&) override
    {
        if (AColonne == 0) return ARang == 0 ? QStringLiteral("Total") : QStringLiteral("Moyenne");
        if (AColonne == 1) return ARang == 0 ? QStringLiteral("17 h") : QStringLiteral("2,4 h");
        return {};
    }
};

// A control made on demand over one cell, as a content makes them: an edit holding the room,
// placed when the list attaches it and dropped when the list lets it go.
class TSalleParesseuse : public TControleParesseuxBase
{
public:
    TSalleParesseuse(int32_t AColonne, int32_t ARang, QString ATexte)
        : FColonne(AColonne), FRang(ARang), FTexte(std::move(ATexte))
    {
    }
    ~TSalleParesseuse() override { Liberer(); }
    void Attacher(TVelloriaListe* AGrille, intptr_t, bool AScrollEnCours) override
    {
        if (!AGrille || AScrollEnCours || FEdit) return;
        const TRect r = AGrille->CellRect(FColonne, FRang);
        FEdit = new TVWEdit(AGrille);
        FEdit->setText(FTexte);
        FEdit->setGeometry(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2);
        FEdit->show();
    }
    void SetScrollEnCours(bool AScrollEnCours) override
    {
        if (FEdit) FEdit->setVisible(!AScrollEnCours);
    }
    void Liberer() override { delete FEdit.data(); }
    bool PeutEtreLibere() override { return true; }

private:
    int32_t           FColonne, FRang;
    QString           FTexte;
    QPointer<TVWEdit> FEdit;
};

// The in-cell buttons are made while the cells are painted: a first paint makes them, the second
// shows them.
void Rendre(TCanvas& ACanvas, TListeSelec& AListe, int32_t AX, int32_t AY)
{
    QImage image(AListe.size(), QImage::Format_ARGB32);
    for (int32_t i = 0; i < 2; ++i) {
        image.fill(Qt::transparent);
        AListe.ListeChoix->Liste()->InvaliderListe();
        AListe.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    ACanvas.Draw(AX, AY, TGraphic(image));
}

std::unique_ptr<TListeSelec> Liste(TContenuGalerie* AContenu, TypeOptionsListeSelec AOptions, int32_t AHauteur)
{
    std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
    l->SetContenu(AContenu, AOptions);
    l->DefinirColonnes({0, 1, 2, 3}, {150, 60, 110, 80}, {}, {});
    l->DefinirLignesTitre({1.0});
    l->InitialiserListe();
    l->resize(l->GetLargeurIdeale() + 4, AHauteur);
    l->show();
    QApplication::processEvents();
    return l;
}

}   // namespace

void PageListesSelection(TCanvas& ACanvas)
{
    using O = TypeOptionListeSelec;
    std::unique_ptr<TContenuGalerie, FreeObjectDeleter> contenu(NewObject<TContenuGalerie>());
    {
        TitreGalerie(ACanvas, 8, 8,
                     QStringLiteral("À cocher : case générale, « Nouveau », groupes, fusion, boutons, "
                                    "saisie à la demande, totaux"));
        auto l = Liste(contenu.get(), {O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic}, 400);
        l->DefinirColonnesEditables({0, 1}, {0, 1});
        l->ListeChoix->SetNombreFixedBottomRows(2);
        l->ListeChoix->SetColonneTitreFixedBottomRows(1);
        l->ListeChoix->AjusterDisposition();
        l->ListeChoix->RendreFixedBottomRows();
        // The room of "Mécanique" (line 2) as a control made on demand, registered as a content does.
        TSalleParesseuse salle(3, l->ListeChoix->GetFixedRows() + 2, QStringLiteral("B12, B13"));
        QCoreApplication::postEvent(l.get(), new TEvenementControleParesseux(TListeSelec::cMessageEnregistrementControle, 0, &salle));
        QApplication::processEvents();
        Rendre(ACanvas, *l, 8, 30);
    }
    {
        TitreGalerie(ACanvas, 8, 450,
                     QStringLiteral("Liste sans coche : une ligne choisie, cellules ombrée, désactivée et couleur"));
        auto l = Liste(contenu.get(), {}, 300);
        l->SetChoix({6}, {});
        QApplication::processEvents();
        Rendre(ACanvas, *l, 8, 472);
    }
}
