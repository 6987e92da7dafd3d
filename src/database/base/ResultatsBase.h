/*
 * Describes how an operation on a table ended, so that calling code can tell success, error and
 * cancellation apart and show a message. For one article, the text in InfosIndex decides whether a
 * refused creation or modification is an error or a cancellation. For an array, a loop records one
 * outcome per article number through IEditionResultatOperationTableau, and GetResultat then turns
 * the counts into an answer according to the chosen option. The readers in
 * IResultatOperationTableau look at the same counts and lists. The table has to be set before the
 * array result is written if its numbers are to travel as identifiers.
 */
#pragma once
// The results of operations on the tables of a base, as they travel between the console and the
// servers: single-article results, the result of an operation on an array of articles, the
// fixed-message results and the exceptions with a title. Every class is declared at start-up.
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"
#include <QList>

class TCustomNetDonnee;

// Has no method of its own: a caller learns that the article was missing by asking a result for
// this interface, without knowing its concrete class.
struct IBaseArticleInexistant : virtual IInterface
{
    VW_INTERFACE(IBaseArticleInexistant, "{7C2A9E14-3F85-4B61-9D07-E1B4A6C3F592}")
};

// Works as a marker in the same way, for a refusal for lack of rights.
struct IResultatDroitsInsuffisant : virtual IInterface
{
    VW_INTERFACE(IResultatDroitsInsuffisant, "{4B81D6F3-2E97-4C05-A3B8-90D5C1E7F264}")
};

class TResultatBase : public TErreur_
{
    VW_OBJET_SERIALISABLE(TResultatBase, TErreur_)
};

class TResultatBaseOperationTable : public TResultatBase
{
    VW_OBJET_SERIALISABLE(TResultatBaseOperationTable, TResultatBase)
public:
    TCustomNetDonnee* NetXi = nullptr;   // not owned
};

class TResultatBaseArticleInexistant : public TAvecInterfaces<TResultatBaseOperationTable, IBaseArticleInexistant>
{
    VW_OBJET_SERIALISABLE(TResultatBaseArticleInexistant, TResultatBaseOperationTable)
public:
    QString GetMessage() override;
};

class TResultatBaseInfosIndex : public TResultatBaseOperationTable
{
    VW_OBJET_SERIALISABLE(TResultatBaseInfosIndex, TResultatBaseOperationTable)
public:
    // The presence of text is the switch itself: there is no separate flag, so filling or clearing
    // InfosIndex changes what the derived creation and modification results answer.
    bool PossedeInfosIndex() const { return !InfosIndex.isEmpty(); }
    // Writing and reading form a pair: a field added to one must be added to the other at the same
    // position, or whatever follows in the stream is misread.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    QString InfosIndex;

protected:
    // The fixed text, with the index and the item under the debug setting.
    QString MessageAvecInfosIndex(const QString& ATexte) const;
};

// A change refused by a hook of the table counts as a cancellation.
class TResultatBaseCreationImpossible : public TResultatBaseInfosIndex
{
    VW_OBJET_SERIALISABLE(TResultatBaseCreationImpossible, TResultatBaseInfosIndex)
public:
    QString GetMessage() override;
    // Exactly one of the two flags holds. With InfosIndex "index unique Nom" this is a
    // cancellation and no error; with an empty text it is an error and no cancellation. The answer
    // is computed at each call, so InfosIndex must be set before the result is recorded in an
    // array result.
    bool EstAnnulation() override { return PossedeInfosIndex(); }
    // refused by a hook: a cancellation, not an error (the array result counts it as cancelled only)
    bool EstErreur() override { return !PossedeInfosIndex(); }
};

class TResultatBaseModificationImpossible : public TResultatBaseInfosIndex
{
    VW_OBJET_SERIALISABLE(TResultatBaseModificationImpossible, TResultatBaseInfosIndex)
public:
    QString GetMessage() override;
    // Same rule as for a refused creation. The two classes repeat it separately, so a change to
    // one has to be made in the other to keep them alike.
    bool EstAnnulation() override { return PossedeInfosIndex(); }
    // refused by a hook: a cancellation, not an error (the array result counts it as cancelled only)
    bool EstErreur() override { return !PossedeInfosIndex(); }
};

// Does not go through TResultatBaseInfosIndex: there is no index text to consult, and the error
// and cancellation flags remain the inherited ones.
class TResultatBaseSuppressionImpossible : public TResultatBaseOperationTable
{
    VW_OBJET_SERIALISABLE(TResultatBaseSuppressionImpossible, TResultatBaseOperationTable)
public:
    QString GetMessage() override;
};

class TResultatBaseArticleParDefaut : public TResultatBaseOperationTable
{
    VW_OBJET_SERIALISABLE(TResultatBaseArticleParDefaut, TResultatBaseOperationTable)
public:
    QString GetMessage() override;
};

enum class TypeOptionOperationTableau : uint8_t
{
    OOT_AnnulerSiErreur = 0,
    // With this option GetResultat answers null when there were only successes, and the array
    // result itself as soon as a number was cancelled, for example 2 successes and 1 cancellation.
    OOT_ContinuerSiErreur = 1,
    // Returns the array result even when there were only successes, which lets the caller read the
    // count: 3 successes give an object here and null with OOT_ContinuerSiErreur.
    OOT_ContinuerSiErreurRetourSucces = 2
};

// IResultat is a virtual base, so an implementation that also reaches it through TResultat holds a
// single IResultat and converts to it without ambiguity.
struct IResultatOperationTableau : virtual IResultat
{
    VW_INTERFACE(IResultatOperationTableau, "{D61F3A82-7E45-4B09-8C2D-5A9E1F7B3C06}")
    virtual int32_t GetNbSucces() = 0;
    // Lists are returned by value: changing the returned list leaves the result as it was.
    virtual QList<uint32_t> GetNumerosEnErreur() = 0;
    virtual QList<uint32_t> GetNumerosAnnules() = 0;
    virtual int32_t GetNbErreurs() = 0;
};

struct IEditionResultatOperationTableau : virtual IInterface
{
    VW_INTERFACE(IEditionResultatOperationTableau, "{93E0B7C5-1A62-4D8F-B4E3-6C2F0D9A8B17}")
    virtual bool EnregistrerException(const std::exception& E, uint32_t ANumero, bool AContinuerSiErreur) = 0;
    virtual bool EnregistrerExceptionAvecResultat(IInterface* AObjet, uint32_t ANumero, bool AContinuerSiErreur) = 0;
    // A null AResultat counts as a success and gives true. A cancellation gives false and does not
    // raise, even when AContinuerSiErreur is false. An error with AContinuerSiErreur false raises
    // EResultat, after its number and its result have been recorded.
    virtual bool EnregistrerResultat(IResultat* AResultat, uint32_t ANumero, bool AContinuerSiErreur) = 0;
    virtual RefPtr<IResultat> GetResultat(TypeOptionOperationTableau AOption) = 0;
    // ANombreEnPlus comes on top of the article itself: AjouterSucces(1, 2) raises the count by 3,
    // and 0 is the value for one plain success.
    virtual void AjouterSucces(uint32_t ANumero, int32_t ANombreEnPlus) = 0;
    virtual void AjouterNumeroEnErreur(uint32_t ANumero) = 0;
    virtual void AjouterNumeroAnnule(uint32_t ANumero) = 0;
    virtual void AjouterSousResultat(IResultat* AResultat) = 0;
    // Decides what writing does with a number whose article is gone: it raises
    // EExceptionArticleInexistant by default, and writes identifier 0 when tolerant.
    virtual void SetIdentifiantsTolerants(bool AValeur) = 0;
    virtual void SetTable(TXiClientServeur_* ATable) = 0;
};

// Numbers travel as identifiers of the table, named by its persisted item.
class TResultatOperationTableau
    : public TAvecInterfaces<TResultat, IResultatOperationTableau, IEditionResultatOperationTableau>
{
    VW_OBJET_SERIALISABLE(TResultatOperationTableau, TResultat)
public:
    // One failed number is enough, whatever the count of successes. Cancelled numbers do not weigh
    // here.
    bool EstErreur() override { return !FNumerosEnErreur.isEmpty(); }
    // True when numbers were cancelled and nothing succeeded; a single later success makes it
    // false again.
    bool EstAnnulation() override;

    int32_t GetNbSucces() override { return FNbSucces; }
    QList<uint32_t> GetNumerosEnErreur() override { return FNumerosEnErreur; }
    QList<uint32_t> GetNumerosAnnules() override { return FNumerosAnnules; }
    int32_t GetNbErreurs() override { return int32_t(FNumerosEnErreur.size()); }

    bool EnregistrerException(const std::exception& E, uint32_t ANumero, bool AContinuerSiErreur) override;
    bool EnregistrerExceptionAvecResultat(IInterface* AObjet, uint32_t ANumero, bool AContinuerSiErreur) override;
    bool EnregistrerResultat(IResultat* AResultat, uint32_t ANumero, bool AContinuerSiErreur) override;
    RefPtr<IResultat> GetResultat(TypeOptionOperationTableau AOption) override;
    void AjouterSucces(uint32_t ANumero, int32_t ANombreEnPlus) override;
    // Appends without looking for duplicates, so a number given twice counts twice in
    // GetNbErreurs. It records the number alone, with no result to explain it.
    void AjouterNumeroEnErreur(uint32_t ANumero) override { FNumerosEnErreur.append(ANumero); }
    void AjouterNumeroAnnule(uint32_t ANumero) override { FNumerosAnnules.append(ANumero); }
    // The qualified name is required: an unqualified call would come back to this override and
    // recurse without end.
    void AjouterSousResultat(IResultat* AResultat) override { TResultat::AjouterSousResultat(AResultat); }
    void SetIdentifiantsTolerants(bool AValeur) override { FIdentifiantsTolerants = AValeur; }
    // The table must outlive this object, or at least its last use here, since only the pointer is
    // kept.
    void SetTable(TXiClientServeur_* ATable) override { FTable = ATable; }
    TXiClientServeur_* Table() const { return FTable; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    // Writes the count and then one 4-byte identifier per number; the list of errors comes before
    // the list of cancelled numbers.
    void EcrireNumeros(IFormatter* AFormateur, const QList<uint32_t>& ANumeros);
    // Turns identifiers back into numbers of the table. Identifier 0 comes back as 0, while
    // another identifier without article raises EExceptionArticleInexistant.
    QList<uint32_t> LireNumeros(IFormatter* AFormateur);

    int32_t FNbSucces = 0;
    QList<uint32_t> FNumerosEnErreur;
    QList<uint32_t> FNumerosAnnules;
    TXiClientServeur_* FTable = nullptr;   // not owned
    bool FIdentifiantsTolerants = false;
};

// Takes its flags from Parent and changes the message alone. Each name declared this way needs its
// own definition of GetMessage, or the program does not link. The final semicolon is left to the
// place of use.
#define VW_RESULTAT_MESSAGE(Name, Parent)                                                   \
    class Name : public Parent                                                              \
    {                                                                                       \
        VW_OBJET_SERIALISABLE(Name, Parent)                                                 \
    public:                                                                                 \
        QString GetMessage() override;                                                      \
    }

// These variants keep the counting, the flags and the stored form of the array result, so code
// that fills one of them works with the others.
VW_RESULTAT_MESSAGE(TResultatBaseSuppressionTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseModificationTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseCreationTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseAJoutModifIndispoRencontreTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseCreationConseilsTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseCreationTableauPartielleAPartirEleve, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseAjouterAuParticipantConseilTableauPartielle, TResultatOperationTableau);
VW_RESULTAT_MESSAGE(TResultatBaseEnleverAuParticipantConseilTableauPartielle, TResultatOperationTableau);

// Fixed-message results with their error and cancellation flags.
#define VW_RESULTAT_FIXE(Name, Parent, Erreur, Annulation)                                  \
    class Name : public Parent                                                              \
    {                                                                                       \
        VW_OBJET_SERIALISABLE(Name, Parent)                                                 \
    public:                                                                                 \
        QString GetMessage() override;                                                      \
        bool EstErreur() override { return Erreur; }                                        \
        bool EstAnnulation() override { return Annulation; }                                \
    }

// Both flags are true together, so a caller must not treat error and cancellation as exclusive.
VW_RESULTAT_FIXE(TResultatBaseAnnulationTraitementAvecErreur, TResultatBase, true, true);
VW_RESULTAT_FIXE(TResultatBaseAnnulationTraitementSansErreur, TResultat, false, true);

// Inherits both true flags from its parent and adds the marker interface, by which lack of rights
// can be told from other cancellations with error.
class TResultatBaseDroitsInsuffisants
    : public TAvecInterfaces<TResultatBaseAnnulationTraitementAvecErreur, IResultatDroitsInsuffisant>
{
    VW_OBJET_SERIALISABLE(TResultatBaseDroitsInsuffisants, TResultatBaseAnnulationTraitementAvecErreur)
public:
    QString GetMessage() override;
};

VW_RESULTAT_FIXE(TResultatBaseSuppressionElementImpossible, TResultatBase, true, false);
VW_RESULTAT_FIXE(TResultatBaseModificationElementImpossible, TResultatBase, true, false);
VW_RESULTAT_FIXE(TResultatBaseModificationElementParDefautImpossible, TResultatBase, true, false);
VW_RESULTAT_FIXE(TResultatModeleDocumentOriginalInexistant, TResultatBase, true, false);
VW_RESULTAT_FIXE(TResultatBaseLoginDejaUtilise, TResultatBase, true, false);
// Neither an error nor a cancellation: a caller that tests the flags alone will not notice it and
// has to look at the message or the class.
VW_RESULTAT_FIXE(TResultatErreurFichierPhoto, TResultat, false, false);
VW_RESULTAT_FIXE(TResultatBaseClassePrevNonConcerne1ereChaire, TResultatBaseAnnulationTraitementSansErreur, false, true);
VW_RESULTAT_FIXE(TResultatBaseMefNonConcerne1ereChaire, TResultatBaseAnnulationTraitementSansErreur, false, true);
// The flags given here replace the parent's: EstErreur answers true although the parent answers
// false. Test the flags rather than the ancestry.
VW_RESULTAT_FIXE(TResultatErreurModeleDocument, TResultatBaseAnnulationTraitementSansErreur, true, true);

// Exceptions with a title, for transport only.
#define VW_EXCEPTION_AVEC_TITRE(Name)                                                       \
    class Name : public EExceptionSerialisableAvecTitre                                     \
    {                                                                                       \
        VW_EXCEPTION_SERIALISABLE(Name, EExceptionSerialisableAvecTitre)                    \
    public:                                                                                 \
        using EExceptionSerialisableAvecTitre::EExceptionSerialisableAvecTitre;             \
    }

VW_EXCEPTION_AVEC_TITRE(EExceptionValeurObligatoire);
VW_EXCEPTION_AVEC_TITRE(EExceptionDoublon);
VW_EXCEPTION_AVEC_TITRE(EErreurModificationImpossible);
VW_EXCEPTION_AVEC_TITRE(EErreurCreationImpossible);
VW_EXCEPTION_AVEC_TITRE(EErreurSuppressionImpossible);

// Has to run before results are read from a stream, because reading makes an object from its
// declared class name.
void DeclarerResultatsBase();
