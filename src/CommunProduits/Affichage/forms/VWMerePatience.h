#pragma once
// The wait window: a borderless window with a logo, a title, an optional secondary text, a
// progress bar or an endless gauge, "Veuillez patienter." and an optional interrupt button.
// While it is shown the other windows of the program are disabled; it stays enabled itself.
// Made and driven by its factory (forms/VWFichePatience.h), by identifier.
#include "CommunProduits/Affichage/controles/DesactivateurFenetres.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/Guid.h"
#include "core/execution/Progression.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class TVWButton;
class TVWGaugeInfinie;
class TVWLabel;
class TVWProgressBar;
class TVWSkinPanel;

// What an operation that drives one indicator by itself reports.
struct IProgressable : virtual IInterface
{
    VW_INTERFACE(IProgressable, "{30546123-0AED-40AA-896F-0EF0F77A922C}")
    virtual void Demarrer(int32_t AMax) = 0;
    // AAjoutMax is added to the maximum first.
    virtual void Progresser(int32_t APas, int32_t AAjoutMax) = 0;
    virtual void SetTitre(const QString& ATexte) = 0;
    virtual int32_t GetValeur() = 0;
    virtual void SetValeur(int32_t AValeur) = 0;
    virtual void SetOccupe(bool AValeur) = 0;
};

// Told by its windows when they go.
struct IFabriqueMerePatience : virtual IInterface
{
    VW_INTERFACE(IFabriqueMerePatience, "{112A75A9-FD93-4745-AE61-E2E92CA428ED}")
    virtual void FenetreDetruite(const TGUID& AIdentifiant) = 0;
};

class TVWMerePatience : public TAvecInterfaces<TVWSkinForm, IProgressable, IRequeteFenetreDesactivable>
{
    VW_CLASS(TVWMerePatience, TVWSkinForm)
public:
    // Made through CreerFiche. Without a disabler the window makes its own and disables the
    // other windows at each show; the factory may be nil; an empty title is the default one.
    TVWMerePatience(QObject* AOwner, IDesactivateurFenetres* ADesactivateur, IFabriqueMerePatience* AFabrique,
                    const TGUID& AIdentifiant, const QString& ATitre, TVWPatienceOptions AOptions);
    ~TVWMerePatience() override;

    void Afficher();
    void Masquer();
    void SetChangeTitre(const QString& ATexte);
    void SetTexteInfo(const QString& ATexte);
    void SetValeurMin(int32_t AValeur);
    void SetValeurMax(int32_t AValeur);
    void SetOptions(TVWPatienceOptions AOptions);
    TVWPatienceOptions Options() const { return FOptions; }
    // The pending messages are processed first, so that a click on the button is seen.
    bool EstInterrompu();
    void NettoyerInterruption() { FInterrompu = false; }
    int32_t ValeurMin() const { return FValeurMin; }
    int32_t ValeurMax() const { return FValeurMax; }
    const TGUID& Identifiant() const { return FIdentifiant; }
    const QString& Titre() const { return FTitre; }

    // IProgressable
    void Demarrer(int32_t AMax) override;
    void Progresser(int32_t APas, int32_t AAjoutMax) override;
    void SetTitre(const QString& ATexte) override;
    int32_t GetValeur() override { return FValeur; }
    void SetValeur(int32_t AValeur) override;
    void SetOccupe(bool AValeur) override;
    // IRequeteFenetreDesactivable: the disablers leave the wait window enabled.
    bool ResterActive() override { return true; }

    // What the tests and the gallery look at. The secondary text, the bar and the button are made
    // when the options first show them, or when asked for here (hidden as the options say).
    TVWLabel* LabelTitre() const { return FLabelTitre; }
    TVWLabel* LabelTexteSecondaire() const;
    TVWLabel* LabelPatientez() const { return FLabelPatientez; }
    TVWGaugeInfinie* JaugeInfinie() const { return FJaugeInfinie; }
    TVWProgressBar* ProgressBar() const;
    TVWButton* BoutonInterrompre() const;

    void TerminerCreation() override;

protected:
    void FinInitialisation() override;
    void AppliquerPosition() override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void MettreAJourDisposition();
    void MettreAJourProgression();
    void MettreAJourTexteBarre();
    TVWLabel* CreerLabelTexteSecondaire();
    TVWProgressBar* CreerProgressBar();
    TVWButton* CreerBoutonInterrompre();
    void ActualiserProgression();
    void Avancer(int32_t APas);
    // The pending messages, without waiting; False when the window went meanwhile.
    bool TraiterMessages();
    void MesurerTitre();
    // Grows the window when what it shows needs more height than it has.
    void AjusterHauteurAuContenu();
    void SurInterrompre(QObject* ASender);
    void SurCloseQuery(QObject* ASender, bool& APeutFermer);

    RefPtr<IDesactivateurFenetres> FDesactivateurFenetres;
    bool FDesactiverALAffichage = false;
    RefPtr<IFabriqueMerePatience> FFabrique;
    TGUID FIdentifiant;
    QString FTitre;
    TVWPatienceOptions FOptions;
    bool FInterrompu = false;
    bool FEnDestruction = false;
    int32_t FValeurMin = 0;
    int32_t FValeurMax = 100;
    int32_t FValeur = 0;
    QString FTexteInfo;
    bool FOccupe = false;

    QLabel* FImage = nullptr;
    TVWSkinPanel* FPanelCtrls = nullptr;
    QVBoxLayout* FColonne = nullptr;
    QHBoxLayout* FLigneBouton = nullptr;
    TVWLabel* FLabelTitre = nullptr;
    TVWLabel* FLabelTexteSecondaire = nullptr;
    TVWGaugeInfinie* FJaugeInfinie = nullptr;
    TVWProgressBar* FProgressBar = nullptr;
    TVWLabel* FLabelPatientez = nullptr;
    TVWButton* FBoutonInterrompre = nullptr;
};
