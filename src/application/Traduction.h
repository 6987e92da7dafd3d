#pragma once
// The translation dictionary: every resource string of the program in the user's language.
// The language module's "CHAINES" (one per language) give each key its translations; the
// modules' key tables ("DRC") bind each key to the identifier the code asks for and give the
// text written in the code (French, the development language). A lookup returns the text in
// the first of the thread's preferred languages that has one, else the French text.
#include "application/ModulesProgramme.h"
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/ResourceString.h"
#include "core/system/LanguesInterface.h"
#include <QHash>
#include <QVarLengthArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

VW_RESOURCESTRING_EXTERNE(SInstallationSansModuleRessources);
VW_RESOURCESTRING_EXTERNE(SCleTraductionEnDoublon);

// Neutral French: the language of the texts written in the code.
constexpr TLangId IdLangueDeveloppement = 12;

struct TypeModuleEtIdRessource
{
    HModule Module = 0;
    int32_t IdRessource = 0;

    friend bool operator==(const TypeModuleEtIdRessource& A, const TypeModuleEtIdRessource& B)
    {
        return A.Module == B.Module && A.IdRessource == B.IdRessource;
    }
};
inline size_t qHash(const TypeModuleEtIdRessource& A, size_t ASeed = 0) noexcept
{
    return qHashMulti(ASeed, A.Module, A.IdRessource);
}

struct IPersonnalisationTraductions : virtual IInterface
{
    VW_INTERFACE(IPersonnalisationTraductions, "{A35DF146-8576-4B6C-9356-0EA39E5B0831}")
    virtual void PersonnaliserTraduction(QString& ATraduction, TLangId AIdLangue) = 0;
};

class TChaineMultilingue
{
public:
    explicit TChaineMultilingue(const QList<TLangId>& ALangues);

    bool GetTraductionDeLangue(qsizetype AIndice, QString& ATexte) const;
    void SetTraductionDeLangue(qsizetype AIndice, const QString& ATexte);
    // APreferees: the thread's preferred languages, in order.
    QString GetTraduction(const QList<TLangId>& ALangues, qsizetype AIndiceDefaut, bool AAjouterPrefixe,
                          const QList<TLangId>& APreferees) const;
    // The same with the thread's preferred languages already turned into positions in the
    // dictionary's list, in preference order (a dictionary of several languages).
    QString GetTraductionAuxPositions(const QList<qsizetype>& APositions, qsizetype AIndiceDefaut, bool AAjouterPrefixe) const;
    static QList<TLangId> LanguesEvaluees(const QList<TLangId>& ALangues, qsizetype AIndiceDefaut,
                                          const QList<TLangId>& APreferees);
    // True the first time only.
    bool Referencer();
    void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, qsizetype AIndiceLangue, TLangId AIdLangue);

    QString FPrefixe;

private:
    // inline for the usual few languages: a lookup stays within the object
    QVarLengthArray<QString, 4> FTraductions;
    QVarLengthArray<bool, 4> FDefinies;
    QList<QString> FTraductionsInit;
    QList<bool> FPersonnalisees;
    bool FDejaReferencee = false;
};

struct IDictionnaireTraductions : virtual IInterface
{
    VW_INTERFACE(IDictionnaireTraductions, "{78D992CA-0BA9-4117-9B85-4B7B3A511AAF}")
    virtual QList<TLangId> GetLangues() = 0;
    virtual QList<TLangId> GetLanguesEvaluees() = 0;
    virtual QString GetTraductionParCle(const QString& ACle) = 0;
    virtual QString GetTraductionParModuleEtId(HModule AModule, int32_t AIdRessource) = 0;
    virtual void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, TLangId AIdLangue) = 0;
    virtual bool EstCharge() = 0;
};

class TDictionnaireTraductions : public TAvecInterfaces<TObjetInterfacable, IDictionnaireTraductions>
{
    VW_CLASS(TDictionnaireTraductions, TObjetInterfacable)
public:
    // Reads the language module attached to the main module and every module's key table.
    // Raises "Installation incorrecte : impossible de charger le module de ressources." without
    // a language module, "La clé de traduction %s est en doublon." for a key bound twice.
    explicit TDictionnaireTraductions(const QString& ANomFichierDrcACharger);
    // An empty dictionary over those languages (12 added when missing), for the readers alone.
    explicit TDictionnaireTraductions(const QList<TLangId>& ALangues);
    ~TDictionnaireTraductions() override;

    QList<TLangId> GetLangues() override;
    QList<TLangId> GetLanguesEvaluees() override;
    QString GetTraductionParCle(const QString& ACle) override;
    QString GetTraductionParModuleEtId(HModule AModule, int32_t AIdRessource) override;
    void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, TLangId AIdLangue) override;
    bool EstCharge() override;

    bool LangueDevAjoutee() const { return FLangueDevAjoutee; }
    // A resource string of the executable: bound by its name the first time, by its address
    // after; one that no key table holds gives the text written in the code.
    QString GetTraductionDeRessource(const TResourceString& ARes);

    // The readers, on their own (the dictionary calls them under its lock while it is created).
    void LireChaines(const QString& ATexte, qsizetype AIndiceLangue);
    void LierDrc(const QByteArray& ADrc, HModule AModule);

private:
    std::mutex FSectionCritique;
    QList<TLangId> FLangues;
    bool FLangueDevAjoutee = false;
    qsizetype FIndiceLangueParDefaut = 0;
    std::unordered_map<QString, std::unique_ptr<TChaineMultilingue>> FDictParCle;
    QHash<TypeModuleEtIdRessource, TChaineMultilingue*> FDictParModuleEtIdRessource;
    QHash<const TResourceString*, const TChaineMultilingue*> FDictParRessource;
    // The lists of positions of preferred languages met so far; a thread's list is named by its
    // place here (plus one), so threads with the same preferences share the chosen texts.
    QList<QList<qsizetype>> FSignatures;
    std::atomic<uint64_t> FGenerationTextes{1};   // moves whenever a text of the dictionary changes
    QString FNomFichierDrcACharger;
    bool FAjouterPrefixe = false;

    uint64_t FNumero;   // tells the dictionaries apart in the threads' caches

    TChaineMultilingue* Chaine(const QString& ACle);
    QString Traduction(const TChaineMultilingue& AChaine);
    struct TPositionsThread
    {
        uint64_t Dictionnaire = 0, Generation = 0, Signature = 0;
        QList<qsizetype> Positions;
    };
    // A thread's copy of a resource string's text, with the preferred languages and the state
    // of the texts it was chosen under.
    struct TEntreeRessource
    {
        uint64_t Signature = 0, Generation = 0;
        QString Texte;
    };
    // What a thread keeps, in one place: its positions and its copies of the texts it read.
    struct TEtatThread
    {
        TPositionsThread Positions;
        uint64_t Dictionnaire = 0;   // whose texts these are
        std::unordered_map<const TResourceString*, TEntreeRessource> Textes;
    };
    static TEtatThread& EtatThread();
    const TPositionsThread& PositionsThread();
    uint64_t SignatureSansVerrou(const TPositionsThread& APositions) const;
    void VerifierFormats();
};

class TSingletonDictionnaireTraductions : public TClasseFinalisable
{
    VW_CLASS(TSingletonDictionnaireTraductions, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonDictionnaireTraductions)
public:
    // The process's dictionary; created on the main thread's first call only (one attempt,
    // whose failure gives nullptr for good). Other threads, and calls made while it is being
    // created, get nullptr until it exists.
    static IDictionnaireTraductions* GetDictionnaire();
    static void SetNomFichierDrcACharger(const QString& ANom);
    static void Finaliser();
    // Tests: forgets the dictionary and the attempt, so that the next call creates another.
    static void Reinitialiser();
};

// The text of a module's resource string: through the dictionary when there is one, else the
// module's own (French) text.
QString TraduireChaineRessource(HModule AModule, int32_t AIdRessource);
// The same for a resource string of the executable given by its declaration.
QString TraduireRessource(const TResourceString& ARes);
QString ChargerChaineDepuisModule(HModule AModule, int32_t AIdRessource);

// A translation whose format directives do not take the same arguments as the text written in
// the code (a format pattern fed with that text's arguments) is replaced by this plain text.
bool DirectivesCompatibles(const QString& AOriginal, const QString& ATraduction);
