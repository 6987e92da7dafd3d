#pragma once
// The password policy of every user of the network: the minimum length, the character classes a
// password must hold, the maximum age and what happens once it is reached. Read from the user
// base's replica and sent, one change at a time, to the controller's password-policy service; a
// refused change shows the server's message and the stored policy again.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QList>
#include <QString>

class QWidget;
class TBaseXiUTI;
class TLabelLienPolitiqueMdP;
class TVWButton;
class TVWCheckBox;
class TVWComboBox;
class TVWHTMLViewer;
class TVWLabel;
class TVWOrnaFontImage;
class TVWSpinEdit;
struct IGestionBaseUtilisateurs;
struct IGestionSessionsUtilisateurs;
struct IInformationApplication;
struct ISessionUtilisateur;

// The policy as the frame shows it: the stored one, then each change the server accepted.
struct TypePolitiqueMotsDePasse
{
    int32_t TailleMin = 0;
    TypeOptionsGenerationMotDePasse Options;
    int32_t DureeMaximum = 0;
    TypePolitiqueChangementMotDePassePerime Politique = TypePolitiqueChangementMotDePassePerime::PCMPP_Aucune;

    // The replica's stored policy; the defaults without a base.
    static TypePolitiqueMotsDePasse Lire(TBaseXiUTI* ABase);
};

// The current session of ASessions (the console's, which its entity opened at the login), else of
// the base's own session provider; nil when neither has one.
RefPtr<ISessionUtilisateur> SessionDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions = nullptr);
// The session's user is a user of the base who may administer it.
bool EstAdminBasePotentielDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions = nullptr);
// The session's security right says its user is a super-administrator.
bool EstSuperAdministrateurDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions = nullptr);

class TFrameParametreMotDePasse : public TVWSkinFrame
{
    VW_CLASS(TFrameParametreMotDePasse, TVWSkinFrame)
public:
    explicit TFrameParametreMotDePasse(QWidget* AOwner = nullptr);

    // ASessions: where the rights are asked (nil: the base's own session provider).
    void Initialiser(QWidget* AParent, IGestionBaseUtilisateurs* ASource, const QList<int32_t>& ATaillesPossibles, bool AEditable,
                     IInformationApplication* AInformation, IGestionSessionsUtilisateurs* ASessions = nullptr);
    // The advice shows unless the selected length is at least 10 with at least 3 options.
    void ActualiserConseil(const TypeOptionsGenerationMotDePasse& AOptions);
    // The stored policy in the controls, without sending anything.
    void AfficherPolitique();

    void CBNbCaracteresChange(QObject* ASender = nullptr);
    void CBOptionCaractereNumeriqueClick(QObject* ASender = nullptr);
    void CBOptionCaractereLettreClick(QObject* ASender = nullptr);
    void CBOptionCaractereSpecialClick(QObject* ASender = nullptr);
    void CBOptionMelangerMinusculeMajusculeClick(QObject* ASender = nullptr);
    void CBPolitiqueExpirationMdpChange(QObject* ASender = nullptr);
    void SpinDureeMaxMdpChange(QObject* ASender = nullptr);

    // The size the frame's controls need.
    QSize TailleContenu() const;
    const TypePolitiqueMotsDePasse& Politique() const { return FPolitique; }
    // The server's message of the last refused change; empty when it went through.
    const QString& DernierRefus() const { return FDernierRefus; }
    bool Super() const { return FSuper; }

    QWidget* PanelComplexite = nullptr;
    QWidget* PanelNbCaracteres = nullptr;
    TVWLabel* LabelTailleMdp = nullptr;
    TVWComboBox* CBNbCaracteres = nullptr;
    TVWLabel* LabelCaracteres = nullptr;
    TVWCheckBox* CBOptionCaractereNumerique = nullptr;
    TVWCheckBox* CBOptionCaractereLettre = nullptr;
    TVWCheckBox* CBOptionCaractereSpecial = nullptr;
    TVWCheckBox* CBOptionMelangerMinusculeMajuscule = nullptr;
    QWidget* PanelPolitiqueExpirationMotDePasse = nullptr;
    TVWLabel* LabelPolitiqueMotDePasse = nullptr;
    TVWComboBox* CBPolitiqueExpirationMdp = nullptr;
    QWidget* PanelDureeVieMaximaleMdp = nullptr;
    TVWLabel* LabelDureeMaxMdp = nullptr;
    TVWSpinEdit* SpinDureeMaxMdp = nullptr;
    TVWLabel* LabelJours = nullptr;
    QWidget* PanelConseil = nullptr;
    QWidget* PanelLienImage = nullptr;
    TVWHTMLViewer* VWHTMLViewerConseil = nullptr;
    TLabelLienPolitiqueMdP* LienPolitique = nullptr;
    TVWOrnaFontImage* ImageGlyphe = nullptr;   // outside France
    QWidget* ImageCnil = nullptr;              // in France

    QList<int32_t> TaillesPossibles;

private:
    TBaseXiUTI* Base() const;
    int32_t TailleSelectionnee() const;
    void ModifierOption(TVWCheckBox* ACase, TypeOptionGenerationMotDePasse AOption);
    void EnvoyerOptions(const TypeOptionsGenerationMotDePasse& AOptions);
    // Runs the call; a refusal shows the server's message and the stored policy again.
    template <typename F>
    bool Envoyer(F&& AAppel);
    void ActiverControles();

    RefPtr<IGestionBaseUtilisateurs> FSource;
    TypePolitiqueMotsDePasse FPolitique;
    QString FDernierRefus;
    bool FEditable = false;
    bool FSuper = false;
    bool FService = false;
    bool FChargement = false;
};

class TFicheParametresSecuriteMotDePasse : public TVWSkinForm
{
    VW_CLASS(TFicheParametresSecuriteMotDePasse, TVWSkinForm)
public:
    explicit TFicheParametresSecuriteMotDePasse(QObject* AOwner);

    void Initialiser(IGestionBaseUtilisateurs* ASource, IInformationApplication* AInformation,
                     IGestionSessionsUtilisateurs* ASessions = nullptr);
    void FormShow();

    TVWLabel* LBTitreTop = nullptr;
    QWidget* PanelParametres = nullptr;
    QWidget* PanelBtn = nullptr;
    TVWButton* BtnFermer = nullptr;
    TFrameParametreMotDePasse* Frame = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    RefPtr<IGestionBaseUtilisateurs> FSource;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<IGestionSessionsUtilisateurs> FSessions;
    bool FMontree = false;
};

// The dialog on a user base, modal; a box says so when the base is not there.
void AfficherReglesSecuriteMotsDePasse(IGestionBaseUtilisateurs* ASource, IInformationApplication* AInformation,
                                       IGestionSessionsUtilisateurs* ASessions = nullptr);
