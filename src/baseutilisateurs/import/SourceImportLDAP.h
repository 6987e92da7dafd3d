#pragma once
// The directory source: the entries of a subtree search of an LDAP directory as tuples, one
// attribute per column, the columns chosen among the attributes of object classes read from the
// directory's schema. The password of an account does not cross the network in clear: a simple
// bind runs over LDAPS or StartTLS with the server's certificate checked, and without either only
// once the administrator confirmed it; the bind "with the current session's credentials" is a
// SASL GSSAPI bind (it needs a Kerberos ticket).
// Everything is synchronous on the calling thread, each exchange bounded by a time limit, but for
// the entries of a run without progress to show: a worker thread receives and reads them while
// the caller uses those already come (the connection is the worker's until the answer is in).
#include "baseutilisateurs/import/SourceImportAvecSelection.h"
#include <QHash>
#include <memory>
#include <vector>

struct ldap;
struct ldapmsg;

VW_EXCEPTION_CLASS(EErreurRechercheLDAP, EExceptionImportExport);

// How the connection is protected. An address written "LDAPS://" is always LDAPS.
enum class TypeChiffrementLDAP : uint8_t { LDAPS = 0, StartTLS = 1, Aucun = 2 };

class TSourceImportLDAP : public TSourceImportAvecSelection
{
    VW_CLASS(TSourceImportLDAP, TSourceImportAvecSelection)
public:
    // AURL: "LDAP://host[:port][/DN]" or "LDAPS://..." (any case); ARacine: the search base, after
    // the address's own DN when it has one.
    TSourceImportLDAP(const QString& ALogin, const QString& APassword, const QString& AURL, const QString& ARacine,
                      const QString& AFiltre);
    ~TSourceImportLDAP() override;

    // Every object class value found under the searched object, each once, in the order met.
    virtual void ListerObjectClasses(QStringList& AListe);
    // The selectable and chosen columns: the mandatory then the optional attributes of each class
    // (those of its superior classes included), each attribute once, under the first class.
    virtual void InitialiserListeChamps(const QStringList& AClasses);
    void SetFiltre(const QString& AFiltre) { FFiltreRequete = AFiltre; }
    const QString& Filtre() const { return FFiltreRequete; }
    void SetConnexionAnonyme(bool AValeur) { FConnexionAnonyme = AValeur; }
    bool ConnexionAnonyme() const { return FConnexionAnonyme; }
    void SetChiffrement(TypeChiffrementLDAP AValeur) { FChiffrement = AValeur; }
    TypeChiffrementLDAP Chiffrement() const { return FChiffrement; }
    // Without encryption a password is sent only once this is set (the administrator was told).
    void SetLiaisonEnClairConfirmee(bool AValeur) { FLiaisonEnClairConfirmee = AValeur; }
    bool LiaisonEnClairConfirmee() const { return FLiaisonEnClairConfirmee; }
    int32_t NombreLignes() const { return FNombreLignes; }
    const QString& URL() const { return FURL; }
    const QString& Racine() const { return FRacine; }
    const QString& Login() const { return FLogin; }
    // 0: no limit.
    void SetNombreLignes(int32_t AValeur) { FNombreLignes = AValeur; }

    void InitialiserSource() override;
    bool ProchainTupleImport() override;
    void ImporterTuple(TCorrespondanceImport* ACorrespondance) override;
    void FinaliserSource() override;
    void GetEntreeCourante(QStringList& AListe) override;
    int32_t GetNumeroEntreeCourante() const override { return FNoLigne + 1; }

    // The text of the current row's column: its first value by the attribute's syntax.
    QString ValeurColonne(const QString& AColonne);
    // The schema from the values of the subschema entry's objectClasses and attributeTypes, as
    // a connection reads them; then the columns of classes and the texts of values by it.
    void ChargerSchema(const QList<QByteArray>& AClasses, const QList<QByteArray>& ATypes);
    void ChoisirChampsDesClasses(const QStringList& AClasses);
    QString TexteValeurAttribut(const QByteArray& AValeur, const QString& AAttribut) const;
    // The entries of a search result that a connection of the caller's received, read as a run
    // reads them: each row's chosen columns, then the columns named here (not chosen: read from the
    // entry by name). The connection and the result stay the caller's.
    void LireResultat(ldap* ADirectory, ldapmsg* AResultat, const QStringList& AAutresColonnes, QList<QStringList>& ALignes);

    // The search filter of entries of any of the classes, and of the user's filter when there is one;
    // class names are escaped as assertion values.
    static QString FiltreDesClasses(const QStringList& AClasses, const QString& AFiltreUtilisateur);
    // The search filter of a filter typed by the administrator: every entry of the search, narrowed by
    // the typed filter when there is one (with or without its own parentheses).
    static QString FiltreSaisi(const QString& AFiltre);
    // An assertion value of a search filter: "*", "(", ")", "\" and NUL as \XX escapes.
    static QString EchapperValeurFiltre(const QString& AValeur);

    // How a value reads, after its attribute's syntax.
    enum class TypeValeurLDAP : uint8_t { Texte, Booleen, Entier, Octets, Temps, DescripteurSecurite };

private:
    struct TAdresse
    {
        QByteArray Uri;   // scheme, host and port
        QString Base;     // the searched object's DN
        bool Ldaps = false;
    };
    struct TSchema;

    TAdresse Adresse() const;
    // A bound connection; raises EErreurRechercheLDAP with AMessage when it cannot be had.
    void Lier(const QString& AMessage);
    void Delier();
    [[noreturn]] void Erreur(const QString& AMessage, int32_t ACode, const QString& ADetail = QString()) const;
    void LireSchema();
    TypeValeurLDAP TypeDe(const QString& AAttribut) const;
    QString TexteValeur(const QString& AAttribut, TypeValeurLDAP AType);
    QString TexteDe(const QByteArray& AValeur, const QString& AAttribut, TypeValeurLDAP AType) const;
    QString TexteDe(const QByteArray& AValeur, TypeValeurLDAP AType, bool AGeneralise) const;
    // The text of the current row's chosen column AColonne (empty when the entry has none).
    QString TexteColonne(size_t AColonne);
    struct TValeurLue
    {
        int32_t Colonne;
        int32_t Longueur;
        const char* Octets;
    };
    struct TReception;
    // The values of a received entry's chosen columns, appended to AValeurs, the end of the
    // entry's to AFins: they point into the message, kept until the source is unbound (no copy).
    void LireValeursEntree(ldapmsg* AEntree, std::vector<TValeurLue>& AValeurs, std::vector<size_t>& AFins) const;
    // Receives the answer of the search AMessage into AReception (on the worker or inline).
    void Recevoir(int AMessage, TReception& AReception) const;
    // Takes what the worker received into the rows; with AToute, waits for the whole answer and
    // ends the worker. False when nothing more will come.
    bool PrendreRecus(bool AToute);
    void ArreterReception();
    // The current row's values by chosen column, from FValeursLues.
    void DecoderEntree();
    // Takes the entries of a received result chain (not owned) as the rows of a run.
    void PrendreChaine(ldapmsg* AResultat);
    void LibererEntrees();
    // The chosen columns' types and indexes for a run, by the schema.
    void PreparerColonnes();

    QString FURL;
    QString FRacine;
    QString FLogin;
    QString FPassword;
    bool FConnexionAnonyme = false;
    TypeChiffrementLDAP FChiffrement = TypeChiffrementLDAP::StartTLS;
    bool FLiaisonEnClairConfirmee = false;
    QString FObjetRequete;
    QString FFiltreRequete;
    int32_t FNombreLignes = 0;
    ldap* FDirectory = nullptr;
    ldapmsg* FResultat = nullptr;
    ldapmsg* FEntree = nullptr;   // the current row
    // The rows of a run, in the order received: each entry read as it arrives while the rest of
    // the answer is on its way (the count, for the progress, is known once all have come).
    std::vector<ldapmsg*> FEntrees;
    bool FEntreesPropres = false;   // each freed by the source, else inside the caller's FResultat
    std::unique_ptr<TReception> FReception;   // while the worker receives the answer
    std::vector<TValeurLue> FValeursLues;     // of every row, row after row
    std::vector<size_t> FDebutsLignes;      // each row's first in FValeursLues, and the end
    std::vector<bool> FTempsGeneralises;    // by chosen column: GeneralizedTime rather than UTCTime
    // The source's chosen column of each position of the last correspondence, -1 for none.
    const TCorrespondanceImport* FCorrespondanceConnue = nullptr;
    QStringList FColonnesCorrespondance;
    std::vector<int32_t> FIndicesCorrespondance;
    bool FDonneesEnCours = false;
    int32_t FNoLigne = 0;
    std::unique_ptr<TSchema> FSchema;
    std::vector<TypeValeurLDAP> FTypesColonnes;   // of the chosen columns, for the run
    QHash<QByteArray, int32_t> FIndexColonnes;     // lower-case name to chosen column
    QString FFormatTemps;                          // the locale's date and time format, read once a run
    QHash<QString, int32_t> FIndexColonnesExact;   // the same, by the names as chosen (no case folding per value)
    std::vector<QByteArray> FValeursEntree;        // of the current row, by chosen column (views into its message)
    std::vector<bool> FPresentes;
    bool FEntreeDecodee = false;
    std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> FOptionsPropres;
};
