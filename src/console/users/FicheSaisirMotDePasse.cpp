/*
 * Asks for a password and checks it against the generation options, a minimum length and a list of
 * forbidden strings. The constructor builds the window, then Initialiser stores the rules and
 * creates the viewer that shows them. Each change of the text runs Verifier, which refreshes the
 * viewer and decides whether Valider is enabled. The click trims the text and checks it again
 * before closing, after which the caller reads GetMotDePasse.
 */
#include "console/users/FicheSaisirMotDePasse.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/ResourceString.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFSMMotDePasse, "Mot de passe");
VW_RESOURCESTRING(SFSMSaisissez, "Saisissez le mot de passe");
VW_RESOURCESTRING(SFSMValider, "Valider");
VW_RESOURCESTRING(SFSMAnnuler, "Annuler");

namespace {

constexpr int32_t MargeFSM = 10;
// Width of the whole rules column. The viewer gets 300 - 10 = 290 of it, the rest being the right
// margin.
constexpr int32_t LargeurReglesFSM = 300;

} // namespace

// Lays out the entry at the left, the rules at the right and the buttons below, and returns the
// widgets it made, which belong to AContenu through Qt. AContenu must not have a layout yet. The
// entry takes the spare width, as the rules column is fixed.
TDispositionSaisieMotDePasse DisposerSaisieMotDePasse(QWidget* AContenu, QWidget* APanelSaisie, const QString& AAnnuler,
                                                      const QString& AValider)
{
    TDispositionSaisieMotDePasse d;
    auto* colonne = new QVBoxLayout(AContenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* haut = new QHBoxLayout();
    haut->setContentsMargins(0, 0, 0, 0);
    d.PanelRegles = new QWidget(AContenu);
    d.PanelRegles->setFixedWidth(LargeurReglesFSM);
    auto* regles = new QVBoxLayout(d.PanelRegles);
    regles->setContentsMargins(0, MargeFSM, MargeFSM, 0);
    // Leaves only a stretch in the column. The viewer is later inserted before it, at index 0, and
    // so stays at the top.
    regles->addStretch(1);
    haut->addWidget(APanelSaisie, 1);
    haut->addWidget(d.PanelRegles);
    colonne->addLayout(haut, 1);
    d.PanelBoutons = new QWidget(AContenu);
    auto* boutons = new QHBoxLayout(d.PanelBoutons);
    boutons->setContentsMargins(MargeFSM, 6, MargeFSM, 8);
    boutons->addStretch(1);
    d.BtnAnnuler = new TVWButton(d.PanelBoutons);
    d.BtnAnnuler->setFixedSize(75, 22);
    d.BtnAnnuler->ModalResult = mrCancel;
    d.BtnAnnuler->SetCaption(AAnnuler);
    // Unlike Annuler, this button gets no modal result here: the caller must say what its click
    // does.
    d.BtnValider = new TVWButton(d.PanelBoutons);
    d.BtnValider->setFixedSize(75, 22);
    d.BtnValider->SetCaption(AValider);
    boutons->addWidget(d.BtnAnnuler);
    boutons->addWidget(d.BtnValider);
    colonne->addWidget(d.PanelBoutons);
    return d;
}

void PlacerLienPolitique(QWidget* APanelBoutons, QWidget* ALien)
{
    // The cast relies on a panel made by DisposerSaisieMotDePasse, whose layout is a QHBoxLayout.
    // Index 0 is before the stretch, so the link sits at the far left and the buttons stay at the
    // right.
    if (APanelBoutons && ALien) static_cast<QHBoxLayout*>(APanelBoutons->layout())->insertWidget(0, ALien);
}

TFicheSaisirMotDePasse::TFicheSaisirMotDePasse(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheSaisirMotDePasse"));
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    PanelSaisie = new QWidget(Contenu());
    auto* saisie = new QVBoxLayout(PanelSaisie);
    saisie->setContentsMargins(MargeFSM, MargeFSM, MargeFSM, MargeFSM);
    LabelAffecter = new TVWLabel(PanelSaisie);
    EditTexte = new TVWEdit(PanelSaisie);
    EditTexte->setMinimumWidth(180);
    saisie->addWidget(LabelAffecter);
    saisie->addWidget(EditTexte);
    saisie->addStretch(1);
    const TDispositionSaisieMotDePasse d =
        DisposerSaisieMotDePasse(Contenu(), PanelSaisie, LoadResString(SFSMAnnuler), LoadResString(SFSMValider));
    PanelDroite = d.PanelRegles;
    PanelBoutton = d.PanelBoutons;
    BtnAnnule = d.BtnAnnuler;
    BtnValider = d.BtnValider;
    BtnValider->setDefault(true);
    // the check decides whether the click closes
    BtnValider->OnClick = TNotifyEvent::De<&TFicheSaisirMotDePasse::BtnValiderClick>(this);
    // FormCreate
    setWindowTitle(LoadResString(SFSMMotDePasse));
    LabelAffecter->SetCaption(LoadResString(SFSMSaisissez));
    connect(EditTexte, &QLineEdit::textChanged, this, [this] { EditTexteChange(); });
    resize(520, 150);
}

void TFicheSaisirMotDePasse::Initialiser(const TypeOptionsGenerationMotDePasse& AOptions, int32_t ATailleMin,
                                         int32_t AMaxLongueur, const QStringList& AChainesInterdites,
                                         IInformationApplication* AInformationApplication)
{
    FOptions = AOptions;
    FTailleMin = ATailleMin;
    FChainesInterdites = AChainesInterdites;
    // Zero or less means no limit of its own, and the field then keeps the one it has.
    if (AMaxLongueur > 0) EditTexte->setMaxLength(AMaxLongueur);
    // the link at the left of the buttons' row, level with the entry
    if (const auto information = TUtilitaireMotDePasseFrame::InformationOuProcessus(AInformationApplication)) {
        FLabelLien = new TLabelLienPolitiqueMdP(PanelBoutton, information.Get());
        PlacerLienPolitique(PanelBoutton, FLabelLien);
    }
    // Kept in the form because every check receives its address along with the viewer.
    FLignes = TUtilitaireMotDePasseFrame::LignesMarquees(FTailleMin, FOptions, !FChainesInterdites.isEmpty(), false, nullptr);
    FViewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(PanelDroite, FTailleMin, FOptions,
                                                                          !FChainesInterdites.isEmpty(), false, LargeurReglesFSM - MargeFSM);
    static_cast<QVBoxLayout*>(PanelDroite->layout())->insertWidget(0, FViewer);
    AgrandirSelonViewer();
}

QString TFicheSaisirMotDePasse::GetMotDePasse() const
{
    return EditTexte->text();
}

void TFicheSaisirMotDePasse::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TFicheSaisirMotDePasse::FormShow()
{
    FocusControleSiPossible(EditTexte);
    // On opening, only an empty or blank entry closes the button. The rules are applied from the
    // first change of the text, and again on the click.
    BtnValider->setEnabled(!EditTexte->text().trimmed().isEmpty());
}

// Does more than answer: it also passes the viewer and the lines on to be updated, so a call
// changes what the user sees.
bool TFicheSaisirMotDePasse::Verifier()
{
    FCoche = true;
    return TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(FTailleMin, FOptions, EditTexte->text(), FChainesInterdites,
                                                                   false, false, FViewer, &FLignes);
}

void TFicheSaisirMotDePasse::EditTexteChange()
{
    BtnValider->setEnabled(Verifier());
    // The check may have changed the viewer's height, so the window is measured again after it.
    AgrandirSelonViewer();
}

void TFicheSaisirMotDePasse::BtnValiderClick(QObject*)
{
    // The trimmed text is what GetMotDePasse will return, so it is put back before the check. If
    // trimming changes it, textChanged already runs a check; if not, no signal comes, hence the
    // call below.
    EditTexte->setText(EditTexte->text().trimmed());
    if (Verifier()) done(mrOk);
}

void TFicheSaisirMotDePasse::AgrandirSelonViewer()
{
    if (!FViewer) return;
    // isVisibleTo answers even before the window is shown, which Initialiser needs. With a viewer
    // 200 high, a button row of 6 + 22 + 8 = 36 and a border of 1, the need is 10 + 200 + 36 + 2 =
    // 248, so a height of 150 becomes 248.
    const int32_t besoin = MargeFSM + (FViewer->isVisibleTo(PanelDroite) ? FViewer->height() : 0) + PanelBoutton->sizeHint().height() +
                           2 * BorderWidth();
    // The window only grows, so it does not shrink under the user's hands when the viewer gets
    // shorter.
    if (besoin > height()) resize(width(), besoin);
}
