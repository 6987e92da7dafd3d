#pragma once
// An event journal shown page by page: date, level, category and message of each event, newest
// first. A page gathers whole journals of the source until about 500 events; the pages found
// are remembered until "Rafraîchir". Journals come from the network: a page stops after 50
// journals or 5 seconds, and a document too big or too deep is unreadable.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listsupport/ElargissementColonne.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "application/ServiceVelloriaActualisation.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include "serialisation/xml/DOM.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class TVWButton;
class TVWFlatBoutonImage;
class TVWSkinListe;
struct IAttente;
struct IPersistanceColonnes;
struct IProgression;
struct IInformationApplication;
struct ISessionsClientsHttp;

namespace LimitesJournalEvenements {
inline constexpr int32_t NbEvenementsParPage = 500;
inline constexpr int32_t NbJournauxMaxParPage = 50;
inline constexpr int64_t DureeMaxPageMs = 5000;
inline constexpr int64_t TailleMaxDocument = int64_t(64) << 20;
inline constexpr int32_t ProfondeurMaxDocument = 256;
} // namespace LimitesJournalEvenements

// A journal's text as the server sends it: nil when it is over 64 MiB, malformed, or nested
// deeper than 256 elements.
TDocumentDOM LireDocumentJournal(const QByteArray& AOctets);
TDocumentDOM LireDocumentJournal(const QString& ATexte);

// A source that can also hand a journal as the text the server sent: the page then checks and
// counts each journal whole without building its tree, and builds the events of the rows asked for.
struct ISourceTexteJournalEvenements : virtual IInterface
{
    VW_INTERFACE(ISourceTexteJournalEvenements, "{6EC4D683-6CDA-45CC-91EF-7391ADE40F54}")
    // False when there is no journal AIndiceJournal (where GetJournal gives a nil document).
    virtual bool GetTexteJournal(const QStringList& ACategories, int32_t AIndiceJournal, QString& ATexte) = 0;
};

// The events of one page and the pages known so far.
class TPageJournalEvenements
{
public:
    using THorloge = std::function<int64_t()>;   // milliseconds, any origin

    explicit TPageJournalEvenements(THorloge AHorloge = {});

    // Back to the first page, the known pages forgotten.
    void Reinitialiser();
    // Reads the current page from ASource; false (no events, no document) on any failure.
    bool Charger(ISourceJournalEvenements* ASource, const QStringList& ACategories);
    bool PagePrecedente();
    bool PageSuivante();

    bool AvecDocument() const { return FAvecDocument; }
    int32_t Page() const { return FPage; }
    const QList<int32_t>& DebutsPages() const { return FDebuts; }
    bool SuivanteConnue() const { return FDebuts.size() > FPage + 1; }
    // The journals read for the page and whether a limit cut it.
    int32_t NbJournauxLus() const { return FNbJournauxLus; }
    bool Interrompue() const { return FInterrompue; }
    int32_t Nombre() const { return int32_t(FEvenements.size()); }
    // Row ARang, newest first; nil outside the page.
    TNoeudDOM Evenement(int32_t ARang) const;

    // One journal as read: its document (without its events when it was read from its text) and,
    // from the text, the bytes and where each event lies in them.
    struct TJournalLu
    {
        TDocumentDOM Document;
        QByteArray Octets;
        std::vector<std::pair<qsizetype, qsizetype>> Plages;
        int32_t Nombre = 0;
    };

private:
    static bool LireJournal(ISourceJournalEvenements* ASource, ISourceTexteJournalEvenements* ATexte,
                            const QStringList& ACategories, int32_t AIndice, TJournalLu& AJournal);
    // Builds the events of the block holding AIndice from their bytes.
    void ConstruireEvenements(size_t AIndice) const;

    struct TPlageEvenement
    {
        int32_t Journal = -1;   // in FJournaux; -1: built with its journal's document
        qsizetype Debut = 0;
        qsizetype Fin = 0;
    };

    THorloge FHorloge;
    QList<int32_t> FDebuts{0};
    int32_t FPage = 0;
    bool FAvecDocument = false;
    bool FInterrompue = false;
    int32_t FNbJournauxLus = 0;
    std::vector<TJournalLu> FJournaux;                // the page's journals, in reading order
    mutable std::vector<TPlageEvenement> FPlages;     // beside FEvenements; -1 once an event failed to be made
    mutable std::vector<TNoeudDOM> FEvenements;       // in document order of the merged page
};

// What the cells and hints of an event show.
namespace TexteEvenementJournal {
// "???" when it is not an XML date-time, empty without DATE; in the local zone as last read by
// LireFuseauLocal (each page load reads it).
QString Date(const TNoeudDOM& AEvenement);
QDateTime HeureLocale(const QDateTime& AMoment);
void LireFuseauLocal();
// The picture name and the hint by STATUT: empty for another value.
QString NomImageNiveau(const TNoeudDOM& AEvenement);
QString HintNiveau(const TNoeudDOM& AEvenement);
QString Categorie(const TNoeudDOM& AEvenement);
// The event's own text when it is a registered journal event, else its MESSAGE.
QString Message(const TNoeudDOM& AEvenement);
// The message on one line.
QString MessageCellule(const TNoeudDOM& AEvenement);
// The message, marked as HTML when it holds "<!DOCTYPE HTML".
QString HintMessage(const TNoeudDOM& AEvenement);
} // namespace TexteEvenementJournal

enum class TypeColonneListeEvenements : uint8_t { colDate, colNiveau, colCategorie, colMessage };

class TFrameJournalDesEvenements;

class TInfoColonneListeEvenements : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneListeEvenements(TVWSkinListe* AListe, TFrameJournalDesEvenements* AFiche, TypeColonneListeEvenements AColonne);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

    TFrameJournalDesEvenements* FFiche;
    TypeColonneListeEvenements FColonne;
};

class TFrameJournalDesEvenements : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameJournalDesEvenements, TVWSkinFrame)
public:
    explicit TFrameJournalDesEvenements(QWidget* AOwner, TPageJournalEvenements::THorloge AHorloge = {});
    ~TFrameJournalDesEvenements() override;

    void Initialiser(ISourceJournalEvenements* ASource, const QStringList& ACategories, IInformationApplication* AInformation,
                     ISessionsClientsHttp* ASessions, IAttente* AAttente);
    void Actualiser() override { Charger(); }

    virtual void AjouterControles() {}
    virtual void Charger();

    void BtnPrecedentClick(QObject* ASender = nullptr);
    void BtnSuivantClick(QObject* ASender = nullptr);
    void BtnRafraichirClick(QObject* ASender = nullptr);
    void BtnAssistanceClick(QObject* ASender = nullptr);
    // The hint of a data row's cell (ARang from 0) and whether it is forced.
    QString ListeEvenementsSurAccederHint(int32_t ARang, TypeColonneListeEvenements AColonne) const;
    bool ListeEvenementsSurForcerHint(TypeColonneListeEvenements AColonne) const;
    // The text a data row's cell shows (pictures: their name).
    QString TexteCellule(int32_t ARang, TypeColonneListeEvenements AColonne) const;
    bool ColonneAffichee(TypeColonneListeEvenements AColonne) const;

    // The column layout kept per user: applied now and at each rebuild of the columns; SauverColonnes
    // writes the list's back into it (nil: none kept).
    void SetPersistanceColonnes(IPersistanceColonnes* APersistance);
    void SauverColonnes();
    static constexpr uint8_t MasqueColonnes = 231;
    // The columns by name with their default widths, as the layout is kept.
    static QList<QPair<QString, int32_t>> ColonnesPersistees();

    const TPageJournalEvenements& PageCourante() const { return FPageJournal; }
    ISourceJournalEvenements* Source() const { return FSource.Get(); }
    // The support mail's opener; tests give theirs.
    std::function<void(ISourceJournalEvenements*)> OuvrirCourrierAssistance;

    TVWSkinListe* ListeEvenements = nullptr;
    QWidget* PanelBoutons = nullptr;
    TVWButton* BtnRafraichir = nullptr;
    QWidget* PanelNavigation = nullptr;
    TVWFlatBoutonImage* BtnPrecedent = nullptr;
    QLabel* LabelIndex = nullptr;
    TVWFlatBoutonImage* BtnSuivant = nullptr;
    TVWFlatBoutonImage* BtnAssistance = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void VWSkinFrameResize();
    // Where a host puts its controls above the list.
    QWidget* ZoneHaut() const { return FZoneHaut; }

private:
    void ConstruireColonnes();
    void AfficherPage();
    RefPtr<IProgression> IndicateurChargement();

    RefPtr<ISourceJournalEvenements> FSource;
    QStringList FCategories;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    TPageJournalEvenements FPageJournal;
    TTableElargissementsColonnes FElargissements;
    QWidget* FZoneHaut = nullptr;
    bool FCreationFinie = false;
    IPersistanceColonnes* FPersistanceColonnes = nullptr;   // not owned
    // the wait window of the loads made while no form is in front (a form in front keeps its own)
    RefPtr<IProgression> FIndicateur;
};

// The modal window "Journal des événements" over a journal (or under ATitre when given).
class TFicheModaleJournalEvenements;
int32_t AfficherFicheModaleJournalEvenements(ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                                             const QString& ATitre = QString());
// The journal in a general dialog box with the caption given.
bool AfficherJournalDansBoite(const QString& ACaption, ISourceJournalEvenements* ASource, const QStringList& ACategories,
                              IInformationApplication* AInformation, ISessionsClientsHttp* ASessions, IAttente* AAttente);
// The journal buttons of the screens below (the update settings', the workstation's sending journal)
// open the modal window.
void DeclarerAfficheurJournalEvenements();
