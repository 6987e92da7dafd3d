#pragma once
// The event journal of an administration application: notable events kept in
// "JournalOperations.xml", bounded by moving the oldest into numbered archives beside it, and
// read back by category for the journal screens.
#include "application/parametres/StockageFichiers.h"
#include "core/ObjetInterfacable.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/ResourceString.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include "serialisation/xml/DOM.h"
#include <QDateTime>
#include <QStringList>

// Completes each new event; no provider in this system.
struct IComplementEvenementJournal : virtual IInterface
{
    VW_INTERFACE(IComplementEvenementJournal, "{0FBE71B3-C793-482F-B7F3-E39D082107BE}")
    virtual void CompleterEvenement(TNoeudDOM AEvenement) = 0;
    virtual void AdapterMessage(QString& AMessage) = 0;
};

// Extracts events by article descriptors; no provider in this system.
struct IExtracteurJournalEvenement : virtual IInterface
{
    VW_INTERFACE(IExtracteurJournalEvenement, "{ADB36474-C00B-41D4-8544-66D6AD02BB49}")
    virtual QString Extraire(const QString& AFichierJournal, const QStringList& ADescripteurs) = 0;
};

struct IAdminJournalEvenement : virtual IInterface
{
    VW_INTERFACE(IAdminJournalEvenement, "{24A6FF4A-5EB8-4B68-8A9A-7972CABB2CAF}")
    virtual void AjouterEvenement(const QStringList& ACategories, int32_t AStatut, const QString& AMessage) = 0;
    virtual void AjouterEvenementObjet(const QStringList& ACategories, int32_t AStatut, IEvenementJournal* AEvenement) = 0;
    virtual void SetComplementEvenement(IComplementEvenementJournal* AComplement) = 0;
    virtual void SetExtracteur(IExtracteurJournalEvenement* AExtracteur) = 0;
    virtual QString GetNomFichierJournal() = 0;
    // Empty when there is no such page.
    virtual QString GetJournalEnXml(const QStringList& ACategories, int32_t AIndiceJournal) = 0;
    virtual QString GetExtraction(const QStringList& ADescripteurs) = 0;
    // Nil when there is no such page.
    virtual TNoeudDOM GetNoeudJournal(const QStringList& ACategories, int32_t AIndiceJournal) = 0;
    virtual QString EncadrerIdentifiant(const QString& AIdentifiant) = 0;
};

class TAdminServeurJournalEvenement
    : public TAvecInterfaces<TObjetInterfacable, IAdminJournalEvenement, ISourceJournalEvenements>
{
    VW_CLASS(TAdminServeurJournalEvenement, TObjetInterfacable)
public:
    static constexpr char NomDossierJournaux[] = "Journaux";
    static constexpr char NomSousDossier[] = "JournalOperations";
    static constexpr char ModeleNomArchive[] = "JournalOperations_%d.xml";
    static constexpr char NomFichierJournal[] = "JournalOperations.xml";
    static constexpr int32_t NbEvenementsParArchive = 500;
    static constexpr int32_t NbJournauxMax = 50;
    static constexpr int64_t TailleMaxFichier = 512000;

    // In "Journaux" of the application's data folder.
    static RefPtr<TAdminServeurJournalEvenement> Create(IDossierSpecial* ADossierSpecial);
    // The journal and its archives are kept in AStockage, on disk when nil.
    static RefPtr<TAdminServeurJournalEvenement> CreateDansDossier(const QString& ADossier,
                                                                   IStockageFichiers* AStockage = nullptr);
    // AModeleNomArchive holds one "%d".
    TAdminServeurJournalEvenement(const QString& ADossier, const QString& AMessageInitial, const QString& ASousDossier,
                                  const QString& AModeleNomArchive, const QString& ANomFichier,
                                  int32_t ANbEvenementsParArchive, int32_t ANbJournauxMax, int64_t ATailleMaxFichier,
                                  IStockageFichiers* AStockage = nullptr);

    // IAdminJournalEvenement
    void AjouterEvenement(const QStringList& ACategories, int32_t AStatut, const QString& AMessage) override;
    void AjouterEvenementObjet(const QStringList& ACategories, int32_t AStatut, IEvenementJournal* AEvenement) override;
    void SetComplementEvenement(IComplementEvenementJournal* AComplement) override { FComplement = AComplement; }
    void SetExtracteur(IExtracteurJournalEvenement* AExtracteur) override { FExtracteur = AExtracteur; }
    QString GetNomFichierJournal() override { return FNomFichier; }
    QString GetJournalEnXml(const QStringList& ACategories, int32_t AIndiceJournal) override;
    QString GetExtraction(const QStringList& ADescripteurs) override;
    TNoeudDOM GetNoeudJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    QString EncadrerIdentifiant(const QString& AIdentifiant) override;

    // ISourceJournalEvenements: a page of the journal (0 the current one, 1 the newest archive)
    // and the extraction, as documents; nil documents when there is nothing.
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    TDocumentDOM GetExtractionJournal() override;

    // The local time with milliseconds and the offset from UTC ("Z" when none).
    static QString DateXsd(const QDateTime& AMoment);
    // The number of an archive name of the form the model gives ("JournalOperations_12.xml"),
    // -1 for any other text: names read from the journal never reach another file.
    int32_t NumeroArchive(const QString& ANom) const;

private:
    bool ChargerJournal();
    bool Sauver(const TDocumentDOM& ADocument, const QString& AFichier);
    void SauverJournal();
    void EnregistrerEvenement(const QStringList& ACategories, int32_t AStatut, const QString& AMessage,
                              IEvenementJournal* AObjet);
    void ArchiverSiNecessaire();
    bool PurgerJournauxPrecedents(int32_t AMax);
    TNoeudDOM NoeudJournauxPrecedents() const;

    RefPtr<IStockageFichiers> FStockage;
    QString FModeleNomArchive;
    int32_t FNbEvenementsParArchive;
    int32_t FNbJournauxMax;
    int64_t FTailleMaxFichier;
    TDocumentDOM FDocument;
    TNoeudDOM FNoeudEvenements;
    QString FNomFichier;
    QString FDossier;
    TDocumentDOM FDocumentLecture;
    RefPtr<IComplementEvenementJournal> FComplement;
    RefPtr<IExtracteurJournalEvenement> FExtracteur;
};
