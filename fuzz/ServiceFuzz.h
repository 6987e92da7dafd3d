/*
 * Declares a service interface from a macro table, implements it with small bodies that use and
 * change their arguments, and registers it for calls by description. Values travel as scalars,
 * strings, lists, records, interfaces and serialisable objects. A target obtains its bench from
 * CreerBanc, whose construction declares the object class, then creates the service on the bench's
 * own list.
 */
#pragma once
// The service that the remote-call fuzz targets call and serve: every kind of parameter, in
// every way of passing it.
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QCoreApplication>

VW_ENUM(TypeGenreFuzz, uint8_t, gfUn, gfDeux, gfTrois, gfQuatre, gfCinq, gfSix, gfSept, gfHuit, gfNeuf);

class TObjetFuzz : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TObjetFuzz, TObjetSerialisable)
public:
    explicit TObjetFuzz(bool ALiberationAuto = false) : TObjetSerialisable(ALiberationAuto) {}
    // Text first, then integer: Deserialiser has to read them in this same order, so a new field
    // goes at the same place in both.
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation) override
    {
        F->EcrireString(Nom);
        F->EcrireInteger(Valeur);
    }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override
    {
        Nom = F->LireString();
        Valeur = F->LireInteger();
    }
    QString Nom;
    int32_t Valeur = 0;
};

struct IValeurFuzz : virtual IInterface
{
    VW_INTERFACE(IValeurFuzz, "{7A3E1B90-5C44-4F0E-A6D2-0E9F8C7B6A51}")
};

struct TypeFicheFuzz
{
    int32_t Numero = 0;
    QString Libelle;
    double Coefficient = 0;
    QList<int32_t> Notes;
    // A raw pointer that the record does not free: copying the record copies the address, not the
    // object.
    TObjetFuzz* Objet = nullptr;
};
VW_RECORD_INVOCABLE(TypeFicheFuzz, Numero, Libelle, Coefficient, Notes, Objet)

using TableauFixeFuzz = std::array<int16_t, 4>;

// Each row gives the return type, the name, then one (type, name) pair per parameter. A changed
// row needs the same change in the matching override of TServiceFuzz.
#define VW_SERVICE_IServiceFuzz(METHODE)                                                                \
    METHODE(void, Ajouter, (int32_t, A), (const QString&, B))                                            \
    METHODE(int32_t, Calculer, (int64_t, A), (double, B), (TSortie<QString>, C))                         \
    METHODE(void, Objets, (TObjetFuzz*, AValeur), (TEnPlace<TObjetFuzz>, AEnPlace), (TObjetFuzz*&, AVar)) \
    METHODE(RefPtr<IValeurFuzz>, Interface, (RefPtr<IValeurFuzz>, AValeur))                              \
    METHODE(TypeFicheFuzz, Fiche, (const TypeFicheFuzz&, AFiche), (TypeFicheFuzz&, AVar))                 \
    METHODE(QList<QString>, Listes, (const QList<QString>&, AChaines), (std::vector<int64_t>&, ANombres), \
            (TableauFixeFuzz, AFixe))                                                                    \
    METHODE(int32_t, Ouvert, (TTableauOuvert<QString>, AChaines), (TTableauOuvert<TypeFicheFuzz>, AFiches)) \
    METHODE(void, Divers, (TTickCountRelatif, ADelai), (TTickCountAbsolu, AEcheance),                     \
            (EnumSet<TypeGenreFuzz>, AGenres), (TGUID, AGuid), (QChar, ACar), (bool, AOui))
VW_SERVICE_INVOCABLE(IServiceFuzz, "{7A3E1B90-5C44-4F0E-A6D2-0E9F8C7B6A50}", VW_SERVICE_IServiceFuzz)

class TServiceFuzz : public TAvecInterfaces<TServiceInvocable, IServiceFuzz, IValeurFuzz>
{
    VW_CLASS(TServiceFuzz, TServiceInvocable)
public:
    explicit TServiceFuzz(TListeProxiesServicesInvocables* AListe) : inherited(AListe) {}

    void Ajouter(int32_t, const QString&) override {}
    int32_t Calculer(int64_t A, double, TSortie<QString> C) override
    {
        // The text keeps all 64 bits while the result keeps the low 32: 4294967297 gives
        // "4294967297" and returns 1.
        C = QString::number(A);
        return int32_t(A);
    }
    void Objets(TObjetFuzz* AValeur, TEnPlace<TObjetFuzz> AEnPlace, TObjetFuzz*& AVar) override
    {
        // Added as unsigned so that overflow wraps: 2147483647 plus 1 gives -2147483648. A null
        // AValeur counts as 1.
        if (AEnPlace) AEnPlace->Valeur = int32_t(uint32_t(AEnPlace->Valeur) + uint32_t(AValeur ? AValeur->Valeur : 1));
        // An even value, 0 and negatives included, has its object freed and replaced by a new one
        // at 0, so the caller's pointer changes; an odd value or null is left alone.
        if (AVar && AVar->Valeur % 2 == 0) {
            FreeObject(AVar);
            AVar = NewObject<TObjetFuzz>();
        }
    }
    RefPtr<IValeurFuzz> Interface(RefPtr<IValeurFuzz> AValeur) override { return AValeur; }
    TypeFicheFuzz Fiche(const TypeFicheFuzz& AFiche, TypeFicheFuzz& AVar) override
    {
        // Each call adds at most 8 characters and 4 notes, whatever the size of AFiche.
        AVar.Libelle += AFiche.Libelle.left(8);
        AVar.Notes += AFiche.Notes.mid(0, 4);
        // Only the number is carried over; Objet stays null, so the result never shares the object
        // of AFiche.
        TypeFicheFuzz r;
        r.Numero = AFiche.Numero;
        return r;
    }
    QList<QString> Listes(const QList<QString>& AChaines, std::vector<int64_t>& ANombres, TableauFixeFuzz AFixe) override
    {
        ANombres.push_back(AFixe[0]);
        return AChaines.mid(0, 3);
    }
    int32_t Ouvert(TTableauOuvert<QString> AChaines, TTableauOuvert<TypeFicheFuzz> AFiches) override
    {
        return AChaines.Nombre() + AFiches.Nombre();
    }
    void Divers(TTickCountRelatif, TTickCountAbsolu, EnumSet<TypeGenreFuzz>, TGUID, QChar, bool) override {}

protected:
    void DeclarerProxies() override
    {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceFuzz>();
        // Found by its text at run time, so renaming the Divers row means changing this string
        // too. The value is set before the proxy is built from the same description.
        d->GetMethodeParNom(QStringLiteral("Divers"))->AutorisationsSpeciales = 0x100;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
    }
};

// What every remote-call target holds: the fuzzed service, registered in its list of proxies.
struct TBancService
{
    TBancService()
    {
        TObjetFuzz::DeclarerMetaInfoClasse();
        Service = RefPtr<TServiceFuzz>(NewObject<TServiceFuzz>(&Liste));
    }
    // Declared before Service, hence destroyed after it: the service was given this list's
    // address.
    TListeProxiesServicesInvocables Liste;
    RefPtr<TServiceFuzz> Service;
};

// A target's bench, made once from LLVMFuzzerInitialize beside the application object that the
// readers need; it lives as long as the process.
template <typename B>
B* CreerBanc(int* argc, char*** argv)
{
    // The application keeps a reference to argc, which must outlive it. This static exists once
    // per B, and Qt allows one application object, so a process should use a single B.
    static QCoreApplication app(*argc, *argv);
    return new B();
}
