#include "console/users/PanelOKTMessage.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace {

std::array<bool, NombreMaxChoixPanelMessage> GEtatsCasesPanelMessage{};

bool PositionValide(int32_t APosition)
{
    return APosition >= 1 && APosition <= NombreMaxChoixPanelMessage;
}

int32_t Bas(const QWidget* AControle)
{
    return AControle->y() + AControle->height();
}

void Tag(QObject* AControle, int32_t APosition)
{
    AControle->setProperty("Tag", APosition);
}

// A check box or radio button sized to its wrapped caption within the target width.
void PreparerCase(TVWCustomRadioCheck* ACase, const QString& ATexte, int32_t ALargeurCible, bool AWordWrap)
{
    ACase->SetWordWrap(AWordWrap);
    ACase->SetTargetWidth(std::max(1, ALargeurCible));
    ACase->SetTargetHeight(5 * ACase->height());
    ACase->SetCaption(ATexte);
    ACase->MiseEnPage();
    ACase->show();
}

int32_t NombreBorne(int32_t ANombre)
{
    return std::clamp(ANombre, 0, NombreMaxChoixPanelMessage);
}

} // namespace

bool GetEtatCasePanelMessage(int32_t APosition)
{
    return PositionValide(APosition) && GEtatsCasesPanelMessage[size_t(APosition - 1)];
}

void SetEtatCasePanelMessage(int32_t APosition, bool AEtat)
{
    if (PositionValide(APosition)) GEtatsCasesPanelMessage[size_t(APosition - 1)] = AEtat;
}

void SurClicCasePanelMessage(QObject* ASender)
{
    if (auto* c = dynamic_cast<TVWCheckBox*>(ASender)) SetEtatCasePanelMessage(c->property("Tag").toInt(), c->Checked());
}

TNotifyEvent EvenementClicCasePanelMessage()
{
    return TNotifyEvent([](void*, QObject* ASender) { SurClicCasePanelMessage(ASender); }, nullptr);
}

// ---------------------------------------------------------------- TFichePanelOKTMessage

TFichePanelOKTMessage::TFichePanelOKTMessage(QWidget* AOwner) : inherited(AOwner)
{
    // white in the light mode; the display mode's own background in the dark one
    SetColor(CouleurBlancheOuNoire());
    QWidget* client = Contenu();
    PanelTexteEtScrollBar = new QWidget(client);
    PanelTexteEtScrollBar->setObjectName(QStringLiteral("PanelTexteEtScrollBar"));
    PanelTexte = new QWidget(PanelTexteEtScrollBar);
    PanelTexte->setObjectName(QStringLiteral("PanelTexte"));
    ScrollBarPanel = new QScrollBar(Qt::Vertical, PanelTexteEtScrollBar);
    ScrollBarPanel->setObjectName(QStringLiteral("ScrollBarPanel"));
    ScrollBarPanel->hide();
    QObject::connect(ScrollBarPanel, &QScrollBar::valueChanged, this, [this] { ScrollBarPanelChange(); });
    Titre = new TVWLabel(PanelTexte);
    TexteMessage = new TVWLabel(PanelTexte);
    for (TVWLabel* l : {Titre, TexteMessage}) {
        l->SetAutoSize(false);
        l->SetWordWrap(true);
        l->SetColor(CouleurBlancheOuNoire());
    }
    PanelCheckBoxEtRadioBouton = new QWidget(client);
    PanelCheckBoxEtRadioBouton->setObjectName(QStringLiteral("PanelCheckBoxEtRadioBouton"));
    PanelCheckBoxEtRadioBouton->setGeometry(0, 0, 0, 0);
    PanelComboBox = new QWidget(client);
    PanelComboBox->setObjectName(QStringLiteral("PanelComboBox"));
    PanelComboBox->setGeometry(0, 0, 0, 0);
    LabelComboBox = new TVWLabel(PanelComboBox);
    LabelComboBox->SetWordWrap(true);
    LabelComboBox->SetAutoSize(false);
}

TFichePanelOKTMessage::~TFichePanelOKTMessage() = default;

TVWCheckBox* TFichePanelOKTMessage::CheckBox(int32_t APosition) const
{
    return PositionValide(APosition) ? FCheckBoxes[size_t(APosition - 1)] : nullptr;
}

TVWRadioButton* TFichePanelOKTMessage::RadioBouton(int32_t APosition) const
{
    return PositionValide(APosition) ? FRadioBoutons[size_t(APosition - 1)] : nullptr;
}

TVWEditDateCalendar* TFichePanelOKTMessage::EditDate(int32_t APosition) const
{
    return PositionValide(APosition) ? FDates[size_t(APosition - 1)] : nullptr;
}

int32_t TFichePanelOKTMessage::HauteurLibelle(TVWLabel* ALabel, int32_t ALargeur) const
{
    if (ALabel->Caption().isEmpty()) return 0;
    return ALabel->CalculerTaille(std::max(1, ALargeur), true).Height();
}

void TFichePanelOKTMessage::ViderChoix()
{
    for (auto* c : FCheckBoxes) delete c;
    for (auto* r : FRadioBoutons) delete r;
    for (auto* d : FDates) delete d;
    delete FComboBox;
    FCheckBoxes.fill(nullptr);
    FRadioBoutons.fill(nullptr);
    FDates.fill(nullptr);
    FComboBox = nullptr;
    PanelCheckBoxEtRadioBouton->setGeometry(0, 0, 0, 0);
    PanelComboBox->setGeometry(0, 0, 0, 0);
    LabelComboBox->SetCaption(QString());
}

void TFichePanelOKTMessage::Preparer(const QString& ATitre, const QString& ATexte, int32_t ALargeur,
                                     int32_t AHauteurMin, int32_t AHauteurMax)
{
    ViderChoix();
    MontrerScrollBar(false);
    FTitre = ATitre;
    FTexte = ATexte;
    FHauteurMin = AHauteurMin;
    FHauteurMax = AHauteurMax;
    FLargeurDerniereMiseEnPage = -1;
    resize(std::max(0, ALargeur), std::max(height(), 1));
    PanelTexteEtScrollBar->setGeometry(0, 0, width(), 0);
    PanelTexte->setGeometry(0, 0, width(), 0);
}

void TFichePanelOKTMessage::MontrerScrollBar(bool AVisible)
{
    ScrollBarPanel->setVisible(AVisible);
    if (!AVisible) {
        ScrollBarPanel->setValue(0);
        PanelTexte->move(0, 0);
    }
}

// ---------------------------------------------------------------- the resize-driven layout

void TFichePanelOKTMessage::CreerPanelOKTMessageAvecRadioButtonEtCheckBox(
    const QString& ATitre, const QString& ATexte, bool ALigneBlanche, int32_t ALargeur, int32_t AHauteurMin,
    int32_t AHauteurMax, bool AEnBas, bool ARadio, int32_t ANombre, const TypeListeTexteEventCheckedPourCheckBox& AChoix,
    const QList<uint32_t>& APositionsCheckBox)
{
    Preparer(ATitre, ATexte, ALargeur, AHauteurMin, AHauteurMax);
    FRedimensionnementActif = true;
    FLigneBlanche = ALigneBlanche;
    FEnBas = AEnBas;
    FRadio = ARadio;
    FNombre = NombreBorne(ANombre);
    FListe = AChoix;
    FPositionsCheckBox = APositionsCheckBox;
    if (FNombre > 0) {
        const int32_t largeur = AEnBas ? width() : width() - RetraitChoix;
        if (APositionsCheckBox.isEmpty()) {
            if (ARadio)
                InitialiserListeDeRadioBouton(largeur, FNombre, AChoix, PanelCheckBoxEtRadioBouton);
            else
                InitialiserListeDeBoiteACoche(largeur, FNombre, AChoix, PanelCheckBoxEtRadioBouton);
        } else {
            InitialiserListeDeRadioBoutonCheckBox(largeur, FNombre, AChoix, APositionsCheckBox,
                                                  PanelCheckBoxEtRadioBouton);
        }
    }
    VWSkinFrameResize();
}

void TFichePanelOKTMessage::CreerPanelOKTMessageAvecCheckBox(const QString& ATitre, const QString& ATexte,
                                                             bool ALigneBlanche, int32_t ALargeur, int32_t AHauteurMin,
                                                             int32_t AHauteurMax, bool AEnBas, bool ARadio,
                                                             int32_t ANombre,
                                                             const TypeListeTexteEventCheckedPourCheckBox& AChoix)
{
    CreerPanelOKTMessageAvecRadioButtonEtCheckBox(ATitre, ATexte, ALigneBlanche, ALargeur, AHauteurMin, AHauteurMax,
                                                  AEnBas, ARadio, ANombre, AChoix, {});
}

void TFichePanelOKTMessage::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    if (FRedimensionnementActif && AEvent->size().width() != FLargeurDerniereMiseEnPage) VWSkinFrameResize();
}

void TFichePanelOKTMessage::DisposerTexteRedimensionnement()
{
    // the text panel leaves the scroll bar its room, so that no text goes under it
    const int32_t conteneur = PanelTexteEtScrollBar->width();
    const int32_t largeur = conteneur - (ScrollBarPanel->isHidden() ? 0 : ScrollBarPanel->sizeHint().width());
    PanelTexte->resize(largeur, PanelTexte->height());
    const int32_t utile = largeur - 2 * MargeTexte;
    TFont gras = Titre->Font();
    gras.Style.Inclure(TFontStyle::fsBold);
    Titre->SetFont(gras);
    Titre->SetCaption(FTitre);
    Titre->setGeometry(MargeTexte, 4, utile, HauteurLibelle(Titre, utile));
    if (!FTexte.isEmpty()) {
        TexteMessage->SetCaption(FLigneBlanche ? FTexte + QStringLiteral("\r\n") : FTexte);
        TexteMessage->setGeometry(MargeTexte, Bas(Titre) + MargeTexte, utile, HauteurLibelle(TexteMessage, utile));
    } else {
        TexteMessage->SetCaption(QString());
        TexteMessage->setGeometry(MargeTexte, Bas(Titre) + MargeTexte, utile, 0);
    }
    if (!FTitre.isEmpty() || !FTexte.isEmpty()) {
        PanelTexte->resize(largeur, Bas(TexteMessage));
        if (ScrollBarPanel->isHidden()) PanelTexteEtScrollBar->resize(conteneur, Bas(PanelTexte));
    } else {
        PanelTexte->resize(largeur, 0);
        PanelTexteEtScrollBar->resize(conteneur, 0);
    }
    ScrollBarPanel->setGeometry(conteneur - ScrollBarPanel->sizeHint().width(), 0, ScrollBarPanel->sizeHint().width(),
                                PanelTexteEtScrollBar->height());
}

void TFichePanelOKTMessage::VWSkinFrameResize()
{
    if (FEnMiseEnPage) return;
    const QScopedValueRollback<bool> garde(FEnMiseEnPage, true);
    // 1
    Titre->move(MargeTexte, 4);
    FLargeurDerniereMiseEnPage = width();
    // 2, 3
    PanelTexteEtScrollBar->setGeometry(0, 0, width(), PanelTexteEtScrollBar->height());
    MontrerScrollBar(false);
    DisposerTexteRedimensionnement();
    PanelComboBox->hide();
    PanelCheckBoxEtRadioBouton->move(FEnBas ? RetraitChoixEnBas : RetraitChoix, PanelCheckBoxEtRadioBouton->y());
    // 4
    const int32_t choix = PanelCheckBoxEtRadioBouton->height();
    const int32_t besoin = Bas(PanelTexteEtScrollBar) + choix + MargeBas;
    int32_t hauteur = besoin;
    if (besoin < FHauteurMin) {
        hauteur = FHauteurMin;
    } else if (besoin > FHauteurMax) {
        MontrerScrollBar(true);
        DisposerTexteRedimensionnement();
        const int32_t texte = PanelTexte->height();
        // what the text panel shows once the choices and the bottom margin have their room
        const int32_t visible = std::max(0, FHauteurMax - choix - MargeBas);
        PanelTexteEtScrollBar->resize(width(), std::min(visible, texte));
        ScrollBarPanel->setGeometry(width() - ScrollBarPanel->sizeHint().width(), 0,
                                    ScrollBarPanel->sizeHint().width(), PanelTexteEtScrollBar->height());
        ScrollBarPanel->setRange(0, std::max(0, texte - PanelTexteEtScrollBar->height()));
        ScrollBarPanel->setPageStep(std::max(1, PanelTexteEtScrollBar->height()));
        ScrollBarPanel->setSingleStep(std::max(1, QFontMetrics(TexteMessage->font()).lineSpacing()));
        ScrollBarPanel->setValue(0);
        hauteur = FHauteurMax;
    }
    resize(width(), hauteur);
    // 5
    PanelCheckBoxEtRadioBouton->move(PanelCheckBoxEtRadioBouton->x(),
                                     FEnBas ? hauteur - choix : Bas(PanelTexteEtScrollBar));
}

void TFichePanelOKTMessage::ScrollBarPanelChange()
{
    PanelTexte->move(0, -ScrollBarPanel->value());
}

// ---------------------------------------------------------------- the immediate layouts

void TFichePanelOKTMessage::DisposerTexteImmediat(int32_t ALargeur)
{
    PanelTexteEtScrollBar->resize(ALargeur, PanelTexteEtScrollBar->height());
    const int32_t utile = ALargeur - 2 * MargeTexte;
    TFont normal = Titre->Font();
    normal.Style.Exclure(TFontStyle::fsBold);
    Titre->SetFont(normal);
    Titre->SetCaption(FTitre);
    TexteMessage->SetCaption(FTexte);
    // every layout sizes its labels, so that no text is cut
    Titre->setGeometry(MargeTexte, 4, utile, HauteurLibelle(Titre, utile));
    TexteMessage->setGeometry(MargeTexte, Bas(Titre) + MargeTexte, utile, HauteurLibelle(TexteMessage, utile));
    const bool vide = FTitre.isEmpty() && FTexte.isEmpty();
    PanelTexte->setGeometry(0, 0, ALargeur, vide ? 0 : Bas(TexteMessage) + 3);
    PanelTexteEtScrollBar->resize(ALargeur, PanelTexte->height());
}

void TFichePanelOKTMessage::AppliquerHauteur(int32_t ALargeur)
{
    const int32_t combo = PanelComboBox->isHidden() ? 0 : PanelComboBox->height();
    const int32_t besoin = combo + PanelCheckBoxEtRadioBouton->height() + PanelTexteEtScrollBar->height() + MargeBas;
    if (besoin < FHauteurMin) {
        resize(ALargeur, FHauteurMin);
    } else if (besoin > FHauteurMax) {
        // the text keeps its wrapping: the panel widens by the bar, the text block shrinks
        const int32_t exces = besoin - FHauteurMax;
        const int32_t barre = ScrollBarPanel->sizeHint().width();
        MontrerScrollBar(true);
        PanelTexteEtScrollBar->resize(ALargeur + barre, std::max(0, PanelTexteEtScrollBar->height() - exces));
        ScrollBarPanel->setGeometry(ALargeur, 0, barre, PanelTexteEtScrollBar->height());
        ScrollBarPanel->setRange(0, exces);
        ScrollBarPanel->setPageStep(std::max(1, PanelTexteEtScrollBar->height()));
        ScrollBarPanel->setSingleStep(std::max(1, QFontMetrics(TexteMessage->font()).lineSpacing()));
        ScrollBarPanel->setValue(0);
        resize(ALargeur + barre, FHauteurMax);
    } else {
        resize(ALargeur, besoin);
    }
}

void TFichePanelOKTMessage::CreerPanelOKTMessageAvecCheckBoxEtComboBox(
    const QString& ATitre, const QString& ATexte, int32_t ALargeur, int32_t AHauteurMin, int32_t AHauteurMax,
    bool AAvecChoix, bool AAvecCombo, bool AChoixAGauche, bool ARadio, int32_t ANombre,
    const TypeListeTexteEventCheckedPourCheckBox& AChoix, const QStringList& ATextesCombo, int32_t AItemCombo,
    const QString& ALibelleCombo, TNotifyEvent AOnChangeCombo)
{
    Preparer(ATitre, ATexte, ALargeur, AHauteurMin, AHauteurMax);
    FRedimensionnementActif = false;
    FRadio = ARadio;
    FNombre = NombreBorne(ANombre);
    FListe = AChoix;
    FPositionsCheckBox.clear();
    const int32_t largeur = width();
    PanelComboBox->setGeometry(0, 0, largeur, 0);
    PanelComboBox->setVisible(AAvecCombo);
    if (AAvecCombo) InitialiserComboBox(largeur, PanelComboBox, ATextesCombo, AOnChangeCombo, AItemCombo, ALibelleCombo);
    DisposerTexteImmediat(largeur);
    const int32_t haut = AAvecCombo ? PanelComboBox->height() : 0;
    PanelTexteEtScrollBar->move(0, haut);
    if (AAvecChoix && FNombre > 0) {
        const int32_t l = AChoixAGauche ? largeur : largeur - RetraitChoix;
        if (ARadio)
            InitialiserListeDeRadioBouton(l, FNombre, AChoix, PanelCheckBoxEtRadioBouton);
        else
            InitialiserListeDeBoiteACoche(l, FNombre, AChoix, PanelCheckBoxEtRadioBouton);
        PanelCheckBoxEtRadioBouton->move(AChoixAGauche ? RetraitChoixEnBas : RetraitChoix, 0);
    }
    AppliquerHauteur(largeur);
    PanelCheckBoxEtRadioBouton->move(PanelCheckBoxEtRadioBouton->x(), Bas(PanelTexteEtScrollBar));
}

void TFichePanelOKTMessage::CreerPanelOKTMessageAvecCheckBoxEtComboDateAssocie(
    const QString& ATitre, const QString& ATexte, int32_t ALargeur, int32_t AHauteurMin, int32_t AHauteurMax,
    bool AAvecChoix, bool AEnBasEtAGauche, int32_t, int32_t ANombre, const TypeListeTexteEventCheckedAvecDate& AChoix)
{
    Preparer(ATitre, ATexte, ALargeur, AHauteurMin, AHauteurMax);
    FRedimensionnementActif = false;
    FEnBas = AEnBasEtAGauche;
    FNombre = NombreBorne(ANombre);
    FPositionsCheckBox.clear();
    const int32_t largeur = width();
    PanelComboBox->setGeometry(0, 0, largeur, 0);
    PanelComboBox->hide();
    DisposerTexteImmediat(largeur);
    PanelTexteEtScrollBar->move(0, 0);
    if (AAvecChoix && FNombre > 0) {
        const int32_t l = AEnBasEtAGauche ? largeur : largeur - RetraitChoix;
        InitialiserListeDeRadioBoutonAvecComboDate(l, FNombre, AChoix, PanelCheckBoxEtRadioBouton);
        PanelCheckBoxEtRadioBouton->move(AEnBasEtAGauche ? RetraitChoixEnBas : RetraitChoix, 0);
    }
    AppliquerHauteur(largeur);
    PanelCheckBoxEtRadioBouton->move(PanelCheckBoxEtRadioBouton->x(),
                                     AEnBasEtAGauche ? height() - PanelCheckBoxEtRadioBouton->height()
                                                     : Bas(PanelTexteEtScrollBar));
}

void TFichePanelOKTMessage::CreerPanelOKTMessageAvecComboBox(const QString& ATitre, const QString& ATexte,
                                                             int32_t ALargeur, int32_t AHauteurMin,
                                                             int32_t AHauteurMax, const QStringList& ATextesCombo,
                                                             int32_t AItemCombo, TNotifyEvent AOnChangeCombo)
{
    Preparer(ATitre, ATexte, ALargeur, AHauteurMin, AHauteurMax);
    FRedimensionnementActif = false;
    FNombre = 0;
    FPositionsCheckBox.clear();
    const int32_t largeur = width();
    DisposerTexteImmediat(largeur);
    PanelTexteEtScrollBar->move(0, 0);
    PanelComboBox->setGeometry(0, 0, largeur, 0);
    PanelComboBox->show();
    InitialiserComboBox(largeur, PanelComboBox, ATextesCombo, AOnChangeCombo, AItemCombo, QString());
    AppliquerHauteur(largeur);
    PanelComboBox->move(0, Bas(PanelTexteEtScrollBar));
}

// ---------------------------------------------------------------- the lists of choices

// One choice of a list: made, tagged with its position, placed at AHaut and sized to the width.
TVWRadioButton* TFichePanelOKTMessage::AjouterRadioBouton(QWidget* AConteneur, int32_t AIndex, const QString& ATexte,
                                                          const TNotifyEvent& AEvent, int32_t AHaut, int32_t ALargeur)
{
    auto* rb = new TVWRadioButton(AConteneur);
    Tag(rb, AIndex + 1);
    rb->move(4, AHaut);
    PreparerCase(rb, ATexte, ALargeur - 8, true);
    if (AEvent) rb->OnClick = AEvent;
    FRadioBoutons[size_t(AIndex)] = rb;
    return rb;
}

TVWCheckBox* TFichePanelOKTMessage::AjouterCaseACocher(QWidget* AConteneur, int32_t AIndex,
                                                       const TypeTexteEventCheckedPourCheckBox& AChoix, int32_t AHaut,
                                                       int32_t AGauche, int32_t ALargeurCase, bool AWordWrap)
{
    auto* cb = new TVWCheckBox(AConteneur);
    Tag(cb, AIndex + 1);
    cb->move(AGauche, AHaut);
    PreparerCase(cb, AChoix.Texte, ALargeurCase, AWordWrap);
    cb->SetEtatSansClick(AChoix.Checked);
    if (AChoix.Event) cb->OnClick = AChoix.Event;
    FCheckBoxes[size_t(AIndex)] = cb;
    return cb;
}

void TFichePanelOKTMessage::InitialiserListeDeBoiteACoche(int32_t ALargeur, int32_t ANombre,
                                                          const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                                          QWidget* AConteneur)
{
    AConteneur->resize(ALargeur, AConteneur->height());
    int32_t haut = 4, bas = 0;
    for (int32_t i = 0; i < NombreBorne(ANombre); ++i) {
        bas = Bas(AjouterCaseACocher(AConteneur, i, AChoix[size_t(i)], haut, 4, ALargeur - 8, true));
        haut = bas + 4;
    }
    AConteneur->resize(ALargeur, bas + 4);
}

void TFichePanelOKTMessage::InitialiserListeDeRadioBouton(int32_t ALargeur, int32_t ANombre,
                                                          const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                                          QWidget* AConteneur)
{
    AConteneur->resize(ALargeur, AConteneur->height());
    int32_t haut = 6, bas = 0;
    for (int32_t i = 0; i < NombreBorne(ANombre); ++i) {
        const auto& c = AChoix[size_t(i)];
        auto* rb = AjouterRadioBouton(AConteneur, i, c.Texte, c.Event, haut, ALargeur);
        if (c.Checked) rb->SetCheckedParProgramme(true);
        bas = Bas(rb);
        haut = bas + 4;
    }
    AConteneur->resize(ALargeur, bas + 6);
}

void TFichePanelOKTMessage::InitialiserListeDeRadioBoutonCheckBox(int32_t ALargeur, int32_t ANombre,
                                                                  const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                                                  const QList<uint32_t>& APositionsCheckBox,
                                                                  QWidget* AConteneur)
{
    AConteneur->resize(ALargeur, AConteneur->height());
    const int32_t nombre = NombreBorne(ANombre);
    int32_t haut = 6, bas = 0;
    TVWRadioButton* coche = nullptr;
    // the radio buttons first, then the check boxes under them
    for (int32_t i = 0; i < nombre; ++i) {
        if (APositionsCheckBox.contains(uint32_t(i + 1))) continue;
        const auto& c = AChoix[size_t(i)];
        auto* rb = AjouterRadioBouton(AConteneur, i, c.Texte, c.Event, haut, ALargeur);
        if (c.Checked) coche = rb;
        bas = Bas(rb);
        haut = bas + 4;
    }
    for (int32_t i = 0; i < nombre; ++i) {
        if (!APositionsCheckBox.contains(uint32_t(i + 1))) continue;
        bas = Bas(AjouterCaseACocher(AConteneur, i, AChoix[size_t(i)], haut, 16, ALargeur - 32, false));
        haut = bas + 4;
    }
    // the last radio choice marked Checked is the one checked
    if (coche) coche->SetCheckedParProgramme(true);
    AConteneur->resize(ALargeur, bas + 6);
}

void TFichePanelOKTMessage::InitialiserListeDeRadioBoutonAvecComboDate(int32_t ALargeur, int32_t ANombre,
                                                                       const TypeListeTexteEventCheckedAvecDate& AChoix,
                                                                       QWidget* AConteneur)
{
    AConteneur->resize(ALargeur, AConteneur->height());
    int32_t haut = 4, bas = 0;
    for (int32_t i = 0; i < NombreBorne(ANombre); ++i) {
        const auto& c = AChoix[size_t(i)];
        auto* rb = AjouterRadioBouton(AConteneur, i, c.Texte, c.Event, haut, ALargeur);
        if (c.Checked) rb->SetCheckedParProgramme(true);
        bas = Bas(rb);
        if (c.AvecDate) {
            auto* d = new TVWEditDateCalendar(AConteneur);
            Tag(d, i + 1);
            d->setGeometry(26, bas, 120, d->height());
            if (c.DateMin != 0) d->SetDateMin(c.DateMin);
            if (c.DateMax != 0) d->SetDateMax(c.DateMax);
            d->SetDateSansEvenement(c.Date);
            d->OnDateChange = c.OnDateChange;
            d->show();
            FDates[size_t(i)] = d;
            bas = Bas(d);
        }
        haut = bas + 4;
    }
    AConteneur->resize(ALargeur, bas + 4);
}

void TFichePanelOKTMessage::InitialiserComboBox(int32_t ALargeur, QWidget* AConteneur, const QStringList& ATextes,
                                                TNotifyEvent AOnChange, int32_t AItem, const QString& ALibelle)
{
    AConteneur->resize(ALargeur, AConteneur->height());
    delete FComboBox;
    FComboBox = new TVWComboBox(AConteneur);
    FComboBox->addItems(ATextes);
    const QFontMetrics mesure(FComboBox->font());
    int32_t plusLarge = 0;
    for (const QString& t : ATextes) plusLarge = std::max(plusLarge, int32_t(mesure.horizontalAdvance(t)));
    const int32_t plafond = plusLarge + 50;

    LabelComboBox->SetCaption(ALibelle);
    const int32_t largeurLibelle = ALibelle.isEmpty() ? 0 : LabelComboBox->TailleTexte(0).cx + 5;
    // a label wider than the room beside it wraps over the whole width, the combo under it
    const int32_t place = ALargeur - (18 + largeurLibelle) - 19;
    const bool dessous = !ALibelle.isEmpty() && place < largeurLibelle;
    if (dessous) {
        const int32_t l = std::max(1, ALargeur - 18 - 4);
        LabelComboBox->setGeometry(18, 4, l, HauteurLibelle(LabelComboBox, l));
        FComboBox->setGeometry(0, Bas(LabelComboBox) + 4, std::max(1, std::min(ALargeur, plafond)), FComboBox->height());
    } else {
        LabelComboBox->setGeometry(18, 4, largeurLibelle, ALibelle.isEmpty() ? 0 : HauteurLibelle(LabelComboBox, largeurLibelle));
        const int32_t gauche = ALibelle.isEmpty() ? 18 : 18 + largeurLibelle + 4;
        const int32_t largeur = std::min(std::max(1, ALargeur - gauche - 19), plafond);
        FComboBox->setGeometry(gauche, 4, largeur, FComboBox->height());
    }
    LabelComboBox->setVisible(!ALibelle.isEmpty());
    if (AItem >= 0 && AItem < FComboBox->count()) FComboBox->setCurrentIndex(AItem);
    FComboBox->OnChange = AOnChange;
    FComboBox->show();
    AConteneur->resize(ALargeur, Bas(FComboBox) + 5);
}
