#pragma once
// The update settings: whether the console reaches the update service, how it updates itself
// (automatically at a fixed time or as soon as possible, at each start), a search now and the
// service's journal. Each change is saved at once. Ctrl and Shift held at the frame's creation
// give the advanced layout.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/update/ClientSvcMaj.h"
#include "core/TempsUtc.h"
#include <QStringList>
#include <functional>

class QWidget;
class TVWButton;
class TVWCheckBox;
class TVWCheckBoxGroupBox;
class TVWLabel;
class TVWPanelEdit;
class TVWRadioButton;
struct IAttente;
struct ISessionsClientsHttp;

// Opens the modal event journal over a journal source for the categories and page given, under
// ATitre (empty: the viewer's own caption).
using TAfficheurJournalEvenements =
    std::function<void(ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                       ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                       int32_t AIndiceJournal, const QString& ATitre)>;
// Nil gives back the plain list of the page's entries.
void DefinirAfficheurJournalEvenements(TAfficheurJournalEvenements AAfficheur);
void AfficherJournalEvenements(ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                               ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                               int32_t AIndiceJournal, const QString& ATitre = QString());

class TFrameConfigMaj : public TVWSkinFrame
{
    VW_CLASS(TFrameConfigMaj, TVWSkinFrame)
public:
    // The system unit of the update service.
    static inline const QString NomServiceMaj = QStringLiteral("MajVelloriaWorksService");
    // The in-place time editor over a control; tests give theirs.
    using TSaisieHeure = std::function<bool(QWidget* AControle, TDateTime& AHeure)>;

    explicit TFrameConfigMaj(QWidget* AOwner = nullptr);

    void Initialiser(IClientSvcMaj* AClient);
    void SetSaisieHeure(TSaisieHeure ASaisie) { FSaisieHeure = std::move(ASaisie); }

    bool ModeAvance() const { return FModeAvance; }
    int32_t HeureMaj() const { return FHeureMaj; }
    TypeParamClientSvcMaj LireParametres() const;

    TVWLabel* LabelConnecte = nullptr;
    TVWLabel* hlAction = nullptr;
    TVWCheckBoxGroupBox* gbMajAutomatique = nullptr;
    TVWRadioButton* rbMajHeureFixe = nullptr;
    TVWRadioButton* rbMajDesQuePossible = nullptr;
    QWidget* PanelMajHeureFixe = nullptr;
    TVWCheckBox* cbMajHeureFixe = nullptr;
    TVWCheckBox* cbMajDesQuePossible = nullptr;
    TVWCheckBox* cbMajDemarrage = nullptr;
    QWidget* PanelBoutons = nullptr;
    TVWButton* btnRechercherMaj = nullptr;
    TVWButton* btnJournal = nullptr;
    TVWLabel* LabelMeilleureVersion = nullptr;
    TVWPanelEdit* edHeureMaj = nullptr;

    // The handlers, public for the tests' clicks.
    void SurModifMajAutomatique(QObject* ASender);
    void edHeureMajClick(QObject* ASender);
    void btnRechercherMajClick(QObject* ASender);
    void btnJournalClick(QObject* ASender);
    void DemarrerService(QObject* ASender);

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void AfficherParametres(const TypeParamClientSvcMaj& AParametres);
    void MettreAJourEtats();
    void AfficherMeilleureVersion();
    void EnvoyerParametres();
    void AfficherEtat(const QString& ATexte, TColor ACouleur);

    RefPtr<IClientSvcMaj> FClient;
    QString FNomApplication;
    bool FModeAvance = false;
    bool FModeHeureFixe = false;
    bool FModeDerniereVersion = false;
    int32_t FHeureMaj = 0;
    TSaisieHeure FSaisieHeure;
};

