#pragma once
// Results and errors: what an operation that can partly fail returns instead of raising, with a
// tree of sub-results (one error per item under one parent error). Results are serialisable
// objects, so they travel in remote calls, and turn into exceptions (EResultat) and back.
#include "core/Format.h"
#include "serialisation/ExceptionSerialisable.h"
#include <QList>
#include <initializer_list>
#include <memory>

struct IResultat;
class EResultat;
using IResultats = QList<RefPtr<IResultat>>;

struct IResultat : virtual IInterface
{
    VW_INTERFACE(IResultat, "{AC15BF1D-9D54-4066-8558-52E28EF62EC8}")
    virtual QString GetMessage() = 0;
    virtual bool EstErreur() = 0;
    virtual bool EstAnnulation() = 0;
    virtual int32_t GetNbSousResultats() = 0;
    virtual IResultats GetSousResultats() = 0;
    // Every descendant, depth-first in pre-order.
    virtual IResultats GetTousSousResultats() = 0;
    // A new exception carrying this result, returned and not raised.
    virtual std::unique_ptr<EResultat> CreerException() = 0;
    virtual void AjouterSousResultat(IResultat* ASousResultat) = 0;
    virtual void AjouterA(IResultat* AParent) = 0;
};

struct IErreur : virtual IResultat
{
    VW_INTERFACE(IErreur, "{7EDE7C0D-59E9-48A2-9F86-DB5750D81117}")
    // Adds this error under AErreur, which first receives a new TErreur(AMessage) when nil.
    virtual void AjouterDansErreur(RefPtr<IErreur>& AErreur, const QString& AMessage) = 0;
};

struct IExceptionAvecResultat : virtual IInterface
{
    VW_INTERFACE(IExceptionAvecResultat, "{C275F90D-68F5-418E-82DF-A3280560C496}")
    virtual RefPtr<IResultat> GetResultat() = 0;
};

struct IResultatAvecTitre : virtual IInterface
{
    VW_INTERFACE(IResultatAvecTitre, "{1EAFF3FC-B25F-42B0-81AA-AFA9D7773B01}")
    virtual QString GetTitre() = 0;
};

// An empty result: no message, no error, no cancellation. Made auto-free.
class TResultat : public TAvecInterfaces<TObjetSerialisable, IResultat>
{
    VW_OBJET_SERIALISABLE(TResultat, TObjetSerialisable)
public:
    TResultat() : inherited(true) {}
    ~TResultat() override;

    QString GetMessage() override { return {}; }
    bool EstErreur() override { return false; }
    bool EstAnnulation() override { return false; }
    int32_t GetNbSousResultats() override { return int32_t(FSousResultats.size()); }
    IResultats GetSousResultats() override { return FSousResultats; }
    IResultats GetTousSousResultats() override;
    std::unique_ptr<EResultat> CreerException() override;
    void AjouterSousResultat(IResultat* ASousResultat) override;
    void AjouterA(IResultat* AParent) override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    IResultats FSousResultats;
};

class TErreur_ : public TAvecInterfaces<TResultat, IErreur>
{
    VW_OBJET_SERIALISABLE(TErreur_, TResultat)
public:
    bool EstErreur() override { return true; }
    void AjouterDansErreur(RefPtr<IErreur>& AErreur, const QString& AMessage) override;
};

class TErreur : public TErreur_
{
    VW_OBJET_SERIALISABLE(TErreur, TErreur_)
public:
    explicit TErreur(const QString& AMessage = QString()) : FMessage(AMessage) {}

    QString GetMessage() override { return FMessage; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FMessage;
};

class TErreurAnnulation : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurAnnulation, TErreur)
public:
    using TErreur::TErreur;
    bool EstAnnulation() override { return true; }
};

// Re-creates EResultat and its descendants with a nil result.
class TInstanciateurEResultat : public TCustomInstanciateurSerialisation
{
    VW_CLASS(TInstanciateurEResultat, TCustomInstanciateurSerialisation)
public:
    using TFabrique = TObject* (*)();
    TInstanciateurEResultat(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : TCustomInstanciateurSerialisation(AClasse, AInterfaces), FFabrique(AFabrique) {}
    TObject* Instancier() override { return FFabrique(); }

private:
    TFabrique FFabrique;
};

class EResultat : public TAvecInterfaces<EExceptionSerialisable, IExceptionAvecResultat>
{
    VW_EXCEPTION_SERIALISABLE(EResultat, EExceptionSerialisable)
public:
    // The message is the result's.
    explicit EResultat(IResultat* AResultat);

    RefPtr<IResultat> GetResultat() override { return FResultat; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        AMetaInfo->AjouterExtension(
            IInstanciateur::IID,
            NewObject<TInstanciateurEResultat>(C::StaticClass(), [] { return static_cast<TObject*>(NewObject<C>(nullptr)); },
                                               &C::ClasseImplemente));
    }

private:
    RefPtr<IResultat> FResultat;
};

// A cancelled operation.
class EResultatAnnulation : public EResultat
{
    VW_EXCEPTION_SERIALISABLE(EResultatAnnulation, EResultat)
public:
    using EResultat::EResultat;
};

// Build an error tree in a variable: a loop collects failures, the caller tests for nil.
// A nil child changes nothing; otherwise AErreur first receives a new TErreur(AMessage) when nil.
// AjouterErreurFille raises EIntfCastError for a child that is not a result.
void AjouterErreurFille(IInterface* AFille, RefPtr<IErreur>& AErreur, const QString& AMessage);
void AjouterErreurFilleFmt(IInterface* AFille, RefPtr<IErreur>& AErreur, const QString& AFormat,
                           std::initializer_list<FormatArg> AArguments);
void AjouterResultatFille(IResultat* AFille, RefPtr<IErreur>& AErreur, const QString& AMessage);
void AjouterResultatFilleFmt(IResultat* AFille, RefPtr<IErreur>& AErreur, const QString& AFormat,
                             std::initializer_list<FormatArg> AArguments);

// The result's message, then for each descendant in pre-order: the separator, its title and
// CR LF when titles are asked for and it has one, and its message.
QString MessageCompletResultat(IResultat* AResultat, bool AAvecTitres, const QString& ASeparateur);

// Sends a text to the debugger's output (here the process's debug output).
void TracerDebug(const QString& ATexte);
void TracerDebugFmt(const QString& AFormat, std::initializer_list<FormatArg> AArguments);
