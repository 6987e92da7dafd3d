#include "console/shell/BarreServeursAdministrables.h"
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/execution/Attente.h"
#include "core/containers/CollationService.h"
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QPainter>
#include <algorithm>

VW_RESOURCESTRING(SModifierLibelles, "Modifier les libellés ...");
VW_RESOURCESTRING(SSupprimerServeur, "Supprimer");

namespace {

constexpr int32_t CoteImageAbsente = 48;
// The platform's grey text lightened just enough for the black bold names to read at 4.5 (white still does).
const TColor CouleurBarre = HtmlColor(0x757575);
// The dark mode's bar: the one grey on which both the white names and the black bold ones read at 4.5.
const TColor CouleurBarreSombre = HtmlColor(0x767676);

// The named picture of the image cache, or of the resources when no cache is registered; a
// transparent 48 x 48 box without a name.
std::unique_ptr<TGraphic> ImageNommee(const QString& ANom)
{
    if (ANom.isEmpty()) {
        QImage vide(CoteImageAbsente, CoteImageAbsente, QImage::Format_ARGB32);
        vide.fill(Qt::transparent);
        return std::make_unique<TGraphic>(vide);
    }
    try {
        if (const TVWPngImage* image = GetImageCache(ANom)) return std::make_unique<TGraphic>(*image);
    } catch (const std::exception&) {
    }
    return ChargerPngRessource(ANom);
}

// Bold and black, or white on a dark selected background (the dark mode's window colour).
void AppliquerPolice(TVWLabel* ALabel, bool AGrasNoir, bool AFondSombre)
{
    TFont police = ALabel->Font();
    police.Style = AGrasNoir ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    police.Color = AGrasNoir && !AFondSombre ? clBlack : clWhite;
    if (police.Style != ALabel->Font().Style || police.Color != ALabel->Font().Color) ALabel->SetFont(police);
}

// The text cut at the end with "..." to fit the width in the label's font.
QString Elider(const TVWLabel* ALabel, const QString& ATexte, int32_t ALargeur)
{
    TRecordingCanvas c;
    c.Font = ALabel->Font();
    if (c.TextWidth(ATexte) <= ALargeur) return ATexte;
    const QString points = QStringLiteral("...");
    QString t = ATexte;
    while (!t.isEmpty() && c.TextWidth(t + points) > ALargeur) t.chop(1);
    return t + points;
}

int32_t HauteurLigne(const TVWLabel* ALabel)
{
    TRecordingCanvas c;
    c.Font = ALabel->Font();
    return c.TextHeight(QStringLiteral("0"));
}

} // namespace

// ---- An entry ----------------------------------------------------------------------------------

TCustomControleServeurAdministrable::TCustomControleServeurAdministrable(TBarreServeursAdministrables* ABarre,
                                                                         TEntiteAdministrable* AEntite)
    : QWidget(ABarre), FBarre(ABarre), FEntite(AEntite)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    AffecterCurseur(this, crHandPoint);
    Image = new TImageAS(this);
    Image->AutoSize = true;
    Libelle = new TVWLabel(this);
    Libelle->SetAutoSize(false);
    Libelle->SetAlignment(TAlignment::taCenter);
    ImageEtat = new TImageAS(this);
    ImageEtat->AutoSize = true;
    TexteEtat = new TVWLabel(this);
    TexteEtat->SetAlignment(TAlignment::taCenter);
    // a click on a child is a click on the entry; the entry shows the hint
    for (QWidget* enfant : std::initializer_list<QWidget*>{Image, Libelle, ImageEtat, TexteEtat})
        enfant->setAttribute(Qt::WA_TransparentForMouseEvents);
    Libelle->SetHint(QString());
    TexteEtat->SetHint(QString());
    JeuCouleurs = ABarre->JeuCouleurs;
    CouleurFondSelection = ABarre->CouleurFondSelection;
    AppliquerAspect();
}

void TCustomControleServeurAdministrable::SetLibelle(const QString& ALibelle)
{
    if (ALibelle == FTexte && FCleCalculee) return;
    FTexte = ALibelle;
    FLargeurElision = -1;
    FCleCalculee = true;
    FAvecCleTri = CleTriUtilisateur(WinLocale::NORM_IGNORECASE, ALibelle, FCleTri);
}

void TCustomControleServeurAdministrable::Actualiser() {}

void TCustomControleServeurAdministrable::SetSelectionne(bool ASelectionne)
{
    if (FSelectionne == ASelectionne) return;
    FSelectionne = ASelectionne;
    AppliquerAspect();
}

void TCustomControleServeurAdministrable::AppliquerAspect()
{
    const bool grasNoir = FSelectionne || FSurvole;
    bool fondSombre = false;
    if (FSelectionne && CouleurFondSelection != clNone) {
        const TColor c = ColorToRGB(CouleurFondSelection);
        fondSombre = GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 < 128000;
    }
    AppliquerPolice(Libelle, grasNoir, fondSombre);
    AppliquerPolice(TexteEtat, grasNoir, fondSombre);
    update();
}

void TCustomControleServeurAdministrable::EntreeSouris()
{
    if (FSurvole) return;
    FSurvole = true;
    if (!FSelectionne) AppliquerAspect();
}

void TCustomControleServeurAdministrable::SortieSouris()
{
    if (!FSurvole) return;
    FSurvole = false;
    if (!FSelectionne) AppliquerAspect();
}

void TCustomControleServeurAdministrable::Clic()
{
    if (!FSelectionne) FBarre->Selectionner(this, true);
}

int32_t TCustomControleServeurAdministrable::HauteurCalculee() const
{
    const int32_t hImage = Image->Graphic() ? Image->Graphic()->Height() : 0;
    int32_t h = MargeHautImage + hImage + MargeEtat + Libelle->height();
    if (FAvecLigneEtat)
        h += MargeEtat + std::max(TexteEtat->height(), ImageEtat->isVisibleTo(this) ? ImageEtat->height() : 0);
    return h + MargeEtat;
}

void TCustomControleServeurAdministrable::Disposer()
{
    if (!parentWidget()) return;
    const int32_t w = parentWidget()->width();
    const int32_t lImage = Image->Graphic() ? Image->Graphic()->Width() : 0;
    const int32_t hImage = Image->Graphic() ? Image->Graphic()->Height() : 0;
    Image->setGeometry((w - lImage) / 2, MargeHautImage, lImage, hImage);
    const int32_t largeurLibelle = std::max(0, w - MargeGaucheLibelle);
    int32_t hLibelle;
    if (Libelle->WordWrap()) {
        if (Libelle->Caption() != FTexte) Libelle->SetCaption(FTexte);
        hLibelle = Libelle->heightForWidth(largeurLibelle);
    } else {
        // cut again only when the label or the width changed
        if (FLargeurElision != largeurLibelle) {
            Libelle->SetCaption(Elider(Libelle, FTexte, largeurLibelle));
            FLargeurElision = largeurLibelle;
        }
        hLibelle = HauteurLigne(Libelle);
    }
    const int32_t yLibelle = MargeHautImage + hImage + MargeHautLibelle;
    Libelle->setGeometry(MargeGaucheLibelle, yLibelle, largeurLibelle, hLibelle);
    TexteEtat->setVisible(FAvecLigneEtat);
    if (FAvecLigneEtat) {
        const int32_t yEtat = yLibelle + hLibelle + MargeEtat;
        const bool avecImage = ImageEtat->isVisibleTo(this);
        const int32_t lImageEtat = avecImage ? MargeEtat + ImageEtat->width() : 0;
        const TSize t = TexteEtat->TailleTexte(0);
        const int32_t x0 = (w - lImageEtat - t.cx) / 2;
        if (avecImage) ImageEtat->move(x0 + MargeEtat, yEtat);
        TexteEtat->setGeometry(x0 + lImageEtat, yEtat, t.cx, t.cy);
    }
    resize(w, HauteurCalculee());
}

void TCustomControleServeurAdministrable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = FSelectionne ? CouleurFondSelection : FBarre->Couleur;
    c.FillRect(Bounds(0, 0, width(), height()));
}

void TCustomControleServeurAdministrable::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    EntreeSouris();
}

void TCustomControleServeurAdministrable::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    SortieSouris();
}

void TCustomControleServeurAdministrable::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint())) Clic();
    QWidget::mouseReleaseEvent(AEvent);
}

// ---- The home entry ----------------------------------------------------------------------------

TControleInstanciateurServeur::TControleInstanciateurServeur(TBarreServeursAdministrables* ABarre, TEntiteAdministrable* AEntite)
    : TCustomControleServeurAdministrable(ABarre, AEntite)
{
    Libelle->SetWordWrap(true);
    ImageEtat->hide();
    TexteEtat->hide();
    Image->SetGraphic(ImageNommee(AEntite ? AEntite->NomIcone : QString()));
    Actualiser();
}

void TControleInstanciateurServeur::Actualiser()
{
    SetLibelle(FEntite ? FEntite->Nom : QString());
}

// ---- A server's entry --------------------------------------------------------------------------

TControleServeurAdministrable::TControleServeurAdministrable(TBarreServeursAdministrables* ABarre,
                                                             TGestionServeurAdministreSignale* AServeur,
                                                             bool AOcculterModificationLibelles)
    : TCustomControleServeurAdministrable(ABarre, AServeur),
      OcculterModificationLibelles(AOcculterModificationLibelles),
      FServeur(AServeur),
      FMenu(new TVWPopupMenu(this))
{
    ActionModifierLibelles = new TAction(this);
    ActionModifierLibelles->setText(LoadResString(SModifierLibelles));
    ActionModifierLibelles->OnUpdate = TNotifyEvent::De<&TControleServeurAdministrable::ModifierLibellesUpdate>(this);
    ActionModifierLibelles->OnExecute = TNotifyEvent::De<&TControleServeurAdministrable::ModifierLibellesExecute>(this);
    ActionSupprimer = new TAction(this);
    ActionSupprimer->setText(LoadResString(SSupprimerServeur));
    ActionSupprimer->OnUpdate = TNotifyEvent::De<&TControleServeurAdministrable::SupprimerUpdate>(this);
    ActionSupprimer->OnExecute = TNotifyEvent::De<&TControleServeurAdministrable::SupprimerExecute>(this);
    FActions.Ajouter(ActionModifierLibelles);
    FActions.Ajouter(ActionSupprimer);
    FActions.SetImages(ABarre->Images());
    FMenu->SetImages(ABarre->Images());
    Image->SetGraphic(ImageNommee(AServeur->NomIcone));
    SetAvecLigneEtat(true);
    FServeur->GetInvocateurAbonnes()->Abonner(
        TEvenementServeurAdministre::De<&TControleServeurAdministrable::SurEvenementServeur>(this), false);
    Actualiser();
}

TControleServeurAdministrable::~TControleServeurAdministrable()
{
    FServeur->GetInvocateurAbonnes()->Desabonner(
        TEvenementServeurAdministre::De<&TControleServeurAdministrable::SurEvenementServeur>(this));
}

void TControleServeurAdministrable::Actualiser()
{
    setToolTip(FServeur->GetLibelleComplet());
    // a server given by its address alone has no name yet: its address stands for it
    SetLibelle(FServeur->Nom.isEmpty() ? FServeur->AdresseAffichee : FServeur->Nom);
    QString image, texte;
    FServeur->GetImageEtLibelleEtat(image, texte);
    if (image.isEmpty()) {
        ImageEtat->SetGraphic(nullptr);
        ImageEtat->resize(0, 0);
        ImageEtat->hide();
    } else {
        ImageEtat->SetGraphic(ImageNommee(image));
        ImageEtat->show();
    }
    TexteEtat->SetCaption(texte);
    AppliquerAspect();
}

void TControleServeurAdministrable::SurEvenementServeur(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement)
{
    Actualiser();
    // a new label may change the order
    if (AEvenement == TypeEvenementServeurAdministre::ESAd_SurSignalement) FBarre->Disposer();
    else Disposer();
}

void TControleServeurAdministrable::ConstruireMenu()
{
    FMenu->clear();
    FActions.MettreAJourActions();
    TUtilAffichageListeActions::ConstruireMenu(&FActions, FMenu, true);
}

void TControleServeurAdministrable::contextMenuEvent(QContextMenuEvent* AEvent)
{
    ConstruireMenu();
    const QPoint p = AEvent->globalPos();
    FMenu->Popup(p.x(), p.y());
    AEvent->accept();
}

void TControleServeurAdministrable::ModifierLibellesUpdate(QObject*)
{
    ActionModifierLibelles->setEnabled(!FServeur->EstEteint());
    ActionModifierLibelles->setVisible(!OcculterModificationLibelles);
}

void TControleServeurAdministrable::ModifierLibellesExecute(QObject*)
{
    // the server unlocks itself before its labels dialog
    FServeur->SaisirLibelles();
}

void TControleServeurAdministrable::SupprimerUpdate(QObject*)
{
    ActionSupprimer->setEnabled(!FServeur->EstLocal || FServeur->EstEteint());
    // the shield has no counterpart here: the bar's index stays -1
    const bool bouclier = FServeur->EstLocal && FBarre->IndexBouclier() >= 0 && FServeur->ServiceWindowsInstalle();
    SetIndexImage(ActionSupprimer, bouclier ? FBarre->IndexBouclier() : -1);
}

void TControleServeurAdministrable::SupprimerExecute(QObject*)
{
    FBarre->DemanderSuppression(FServeur);
}

// ---- Sorting, removal --------------------------------------------------------------------------

int32_t TComparateurControleServeurAdministrable::Comparer(const TCustomControleServeurAdministrable* A,
                                                           const TCustomControleServeurAdministrable* B)
{
    if (A->AvecCleTri() && B->AvecCleTri()) {
        const int r = A->CleTri().compare(B->CleTri());
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    const QString& a = A->TexteTri();
    const QString& b = B->TexteTri();
    const int32_t r = CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE,
                                     reinterpret_cast<const char16_t*>(a.utf16()), int32_t(a.size()),
                                     reinterpret_cast<const char16_t*>(b.utf16()), int32_t(b.size()));
    return r == WinLocale::CSTR_LESS_THAN ? -1 : (r == WinLocale::CSTR_GREATER_THAN ? 1 : 0);
}

TTraitementDiffereSupprimerServeur::TTraitementDiffereSupprimerServeur(IGestionServeursAdministres* AGestion,
                                                                       TGestionServeurAdministre* AServeur, bool AConfirmer)
    : inherited(AServeur), FGestion(AGestion), FConfirmer(AConfirmer)
{
}

TypeEtatTraitementDiffere TTraitementDiffereSupprimerServeur::GetEtat(bool AArretApplication)
{
    RefPtr<IAttente> attente;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente);
    if (!AArretApplication && attente && attente->EnAttente()) return TypeEtatTraitementDiffere::etdAttendre;
    return inherited::GetEtat(AArretApplication);
}

bool TTraitementDiffereSupprimerServeur::Executer()
{
    auto* serveur = static_cast<TGestionServeurAdministre*>(Entite());
    if (!serveur || !FGestion) return true;
    FGestion->SupprimerServeur(serveur, FConfirmer);
    return true;
}

// ---- The bar -----------------------------------------------------------------------------------

TBarreServeursAdministrables::TBarreServeursAdministrables(QWidget* AOwner)
    : QWidget(AOwner),
      Couleur(EstModeSombre() ? CouleurBarreSombre : CouleurBarre),
      FFlecheHaut(new TVWFlatBoutonImage(this)),
      FFlecheBas(new TVWFlatBoutonImage(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    const std::pair<TVWFlatBoutonImage*, QString> fleches[] = {{FFlecheHaut, QStringLiteral("ConsoleFlecheHautPlanning")},
                                                                {FFlecheBas, QStringLiteral("ConsoleFlecheBasPlanning")}};
    for (const auto& [fleche, nom] : fleches) {
        fleche->SetDrawButtonFace(false);
        fleche->setFocusPolicy(Qt::NoFocus);
        fleche->OnClick = TNotifyEvent::De<&TBarreServeursAdministrables::ClicFleche>(this);
        fleche->SetNomImage(nom);
        const std::unique_ptr<TVWPngImage> image = ChargerPngRessource(nom);
        // six states side by side
        fleche->resize(image->Width() / 6, image->Height());
        fleche->hide();
    }
}

TBarreServeursAdministrables::~TBarreServeursAdministrables()
{
    if (FGestion) FGestion->GetInvocateurAbonnes()->Desabonner(static_cast<IAbonneGestionServeursAdministres*>(this));
    delete FControleAccueil;
    FControleAccueil = nullptr;
    const auto controles = std::exchange(FControles, {});
    FTries.clear();
    qDeleteAll(controles);
}

void TBarreServeursAdministrables::Initialiser(const TJeuxCouleurs& AJeuCouleurs, TColor ACouleurFondSelection,
                                               IGestionServeursAdministres* AGestion,
                                               IGestionTraitementDiffere* AGestionTraitementDiffere,
                                               bool AOcculterModificationLibelles, int32_t ADecalageHaut)
{
    if (FInitialise) return;
    FInitialise = true;
    JeuCouleurs = AJeuCouleurs;
    CouleurFondSelection = ACouleurFondSelection;
    FGestion = AGestion;
    FGestionTraitementDiffere = AGestionTraitementDiffere;
    FOcculterModificationLibelles = AOcculterModificationLibelles;
    FDecalageHaut = ADecalageHaut;
    if (!FGestion) return;
    const QList<TGestionServeurAdministreSignale*> serveurs = FGestion->GetServeurs();
    if (TEntiteAdministrable* accueil = FGestion->GetEntiteAccueil()) {
        FControleAccueil = new TControleInstanciateurServeur(this, accueil);
        if (serveurs.isEmpty()) Selectionner(FControleAccueil, true);
    }
    FGestion->GetInvocateurAbonnes()->Abonner(static_cast<IAbonneGestionServeursAdministres*>(this), false);
    for (TGestionServeurAdministreSignale* s : serveurs) AjouterControle(s, false);
    Disposer();
}

void TBarreServeursAdministrables::AjouterControle(TGestionServeurAdministreSignale* AServeur, bool ASelectionner)
{
    if (FControles.contains(AServeur->IdentifiantUnique)) return;
    auto* controle = new TControleServeurAdministrable(this, AServeur, FOcculterModificationLibelles);
    controle->hide();
    FControles.insert(AServeur->IdentifiantUnique, controle);
    FTries.append(controle);
    if (ASelectionner) Selectionner(controle, true);
}

TCustomControleServeurAdministrable* TBarreServeursAdministrables::ControleSelectionne() const
{
    if (FControleAccueil && FControleAccueil->Selectionne()) return FControleAccueil;
    for (TControleServeurAdministrable* c : FTries)
        if (c->Selectionne()) return c;
    return nullptr;
}

void TBarreServeursAdministrables::Selectionner(TCustomControleServeurAdministrable* AControle, bool ANotifier)
{
    TEntiteAdministrable* ancienne = nullptr;
    QList<TCustomControleServeurAdministrable*> tous;
    if (FControleAccueil) tous.append(FControleAccueil);
    for (TControleServeurAdministrable* c : std::as_const(FTries)) tous.append(c);
    for (TCustomControleServeurAdministrable* c : std::as_const(tous)) {
        if (c->Selectionne()) ancienne = c->Entite();
        c->SetSelectionne(c == AControle);
    }
    TEntiteAdministrable* nouvelle = AControle ? AControle->Entite() : nullptr;
    if (ANotifier && FGestion) FGestion->GetInvocateurAbonnes()->Invoquer()->SurChangementServeurActif(ancienne, nouvelle, true);
}

void TBarreServeursAdministrables::SurAjoutServeur(TGestionServeurAdministreSignale* AGestion)
{
    AjouterControle(AGestion, true);
    Disposer();
}

void TBarreServeursAdministrables::SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion)
{
    TControleServeurAdministrable* controle = FControles.take(AGestion->IdentifiantUnique);
    if (!controle) return;
    FTries.removeOne(controle);
    delete controle;
    Disposer();
}

void TBarreServeursAdministrables::SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable* ANouvelleGestion, bool)
{
    if (!ANouvelleGestion) return;
    TCustomControleServeurAdministrable* controle = nullptr;
    if (FControleAccueil && FControleAccueil->Entite() == ANouvelleGestion) controle = FControleAccueil;
    for (TControleServeurAdministrable* c : std::as_const(FTries))
        if (c->Entite() == ANouvelleGestion) controle = c;
    if (controle && !controle->Selectionne()) Selectionner(controle, false);
}

void TBarreServeursAdministrables::ActualiserServeur(const QString& AIdentifiant)
{
    if (TControleServeurAdministrable* c = FControles.value(AIdentifiant)) {
        c->Actualiser();
        Disposer();
    }
}

void TBarreServeursAdministrables::DemanderSuppression(TGestionServeurAdministreSignale* AServeur)
{
    if (!FGestionTraitementDiffere) return;
    const RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereSupprimerServeur>(FGestion.Get(), AServeur, true));
    FGestionTraitementDiffere->Ajouter(t.Get(), true);
}

void TBarreServeursAdministrables::Disposer()
{
    int32_t y;
    if (FControleAccueil) {
        y = FDecalageHaut;
        FControleAccueil->move(0, y);
        FControleAccueil->Disposer();
        FControleAccueil->show();
        y += FControleAccueil->height() + EcartEntrees;
    } else {
        y = height() / 5;
    }
    std::stable_sort(FTries.begin(), FTries.end(), TComparateurControleServeurAdministrable());
    int32_t besoin = 0;
    for (qsizetype i = 0; i < FTries.size(); ++i) {
        FTries[i]->Disposer();
        besoin += FTries[i]->height() + (i > 0 ? EcartEntrees : 0);
    }
    const bool defilement = besoin > height() - y;
    if (defilement) {
        FFlecheHaut->move((width() - FFlecheHaut->width()) / 2, y);
        FFlecheHaut->show();
        y += FFlecheHaut->height();
        FFlecheBas->move((width() - FFlecheBas->width()) / 2, y);
        FFlecheBas->show();
    } else {
        FPremierVisible = 0;
        FFlecheHaut->hide();
        FFlecheBas->hide();
    }
    qsizetype dernierPlace = -1;
    for (qsizetype i = 0; i < FTries.size(); ++i) {
        TControleServeurAdministrable* c = FTries[i];
        if (i < FPremierVisible || (defilement && y + c->height() + FFlecheBas->height() >= height())) {
            c->hide();
            continue;
        }
        c->move(0, y);
        c->show();
        y += c->height() + EcartEntrees;
        FFlecheBas->move(FFlecheBas->x(), y);
        dernierPlace = i;
    }
    FFlecheHaut->setEnabled(FPremierVisible > 0);
    FFlecheBas->setEnabled(dernierPlace != FTries.size() - 1);
    if (!ControleSelectionne()) {
        if (!FTries.isEmpty()) Selectionner(FTries.first(), true);
        else if (FControleAccueil) Selectionner(FControleAccueil, true);
    }
}

void TBarreServeursAdministrables::Defiler(int32_t ASens)
{
    FPremierVisible = std::clamp<int32_t>(FPremierVisible + ASens, 0, std::max<int32_t>(0, int32_t(FTries.size()) - 1));
    Disposer();
}

void TBarreServeursAdministrables::ClicFleche(QObject* ASender)
{
    Defiler(ASender == FFlecheHaut ? -1 : 1);
}

void TBarreServeursAdministrables::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    Disposer();
}

void TBarreServeursAdministrables::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Couleur;
    c.FillRect(Bounds(0, 0, width(), height()));
}
