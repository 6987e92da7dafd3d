// Arbitrary request blocks handed to the executing side of remote calls: the list of proxies
// finds the service, checks index and flags, reads the annex data, decodes the parameters,
// runs the call and encodes the outputs. Nothing may crash, leak or read out of bounds.
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QCoreApplication>
#include <cstring>

VW_ENUM(TypeGenreFuzz, uint8_t, gfUn, gfDeux, gfTrois, gfQuatre, gfCinq, gfSix, gfSept, gfHuit, gfNeuf);

class TObjetFuzz : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TObjetFuzz, TObjetSerialisable)
public:
    explicit TObjetFuzz(bool ALiberationAuto = false) : TObjetSerialisable(ALiberationAuto) {}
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
    TObjetFuzz* Objet = nullptr;
};
VW_RECORD_INVOCABLE(TypeFicheFuzz, Numero, Libelle, Coefficient, Notes, Objet)

using TableauFixeFuzz = std::array<int16_t, 4>;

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

namespace {

class TServiceFuzz : public TAvecInterfaces<TServiceInvocable, IServiceFuzz, IValeurFuzz>
{
    VW_CLASS(TServiceFuzz, TServiceInvocable)
public:
    explicit TServiceFuzz(TListeProxiesServicesInvocables* AListe) : inherited(AListe) {}

    void Ajouter(int32_t, const QString&) override {}
    int32_t Calculer(int64_t A, double, TSortie<QString> C) override
    {
        C = QString::number(A);
        return int32_t(A);
    }
    void Objets(TObjetFuzz* AValeur, TEnPlace<TObjetFuzz> AEnPlace, TObjetFuzz*& AVar) override
    {
        if (AEnPlace) AEnPlace->Valeur = int32_t(uint32_t(AEnPlace->Valeur) + uint32_t(AValeur ? AValeur->Valeur : 1));
        if (AVar && AVar->Valeur % 2 == 0) {
            FreeObject(AVar);
            AVar = NewObject<TObjetFuzz>();
        }
    }
    RefPtr<IValeurFuzz> Interface(RefPtr<IValeurFuzz> AValeur) override { return AValeur; }
    TypeFicheFuzz Fiche(const TypeFicheFuzz& AFiche, TypeFicheFuzz& AVar) override
    {
        AVar.Libelle += AFiche.Libelle.left(8);
        AVar.Notes += AFiche.Notes.mid(0, 4);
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
        d->GetMethodeParNom(QStringLiteral("Divers"))->AutorisationsSpeciales = 0x100;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
    }
};

// Reads one integer, as a login token reader would.
class TAnnexesFuzz : public TAvecInterfaces<TObjetInterfacable, IGestionDonneesAnnexes>
{
    VW_CLASS(TAnnexesFuzz, TObjetInterfacable)
public:
    TAnnexesFuzz() : inherited(true) {}
    void EcrireDonneesAnnexes(IFormatter* F, uint32_t) override { F->EcrireInteger(0); }
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
    {
        if ((AAutorisations & 0x10) == 0) (void)F->LireInteger();
        return {};
    }
};

struct Banc
{
    Banc()
    {
        DeclarerClassesInvocation();
        TObjetFuzz::DeclarerMetaInfoClasse();
        Service = RefPtr<TServiceFuzz>(NewObject<TServiceFuzz>(&Liste));
        Annexes = RefPtr<IGestionDonneesAnnexes>(NewObject<TAnnexesFuzz>());
        Contexte = RefPtr<IContexteSerialisation>(NewObject<TContexteSerialisation>());
    }
    TListeProxiesServicesInvocables Liste;
    RefPtr<TServiceFuzz> Service;
    RefPtr<IGestionDonneesAnnexes> Annexes;
    RefPtr<IContexteSerialisation> Contexte;
};

Banc* GBanc = nullptr;

uint32_t Lire32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    GBanc = new Banc();   // lives as long as the process
    return 0;
}

// The request block: service GUID (16), method index (4), parameter length (4), annex length
// (4), then the two blocks; a block of another length is refused as the interlocutor does. A
// first byte below 0x80 replaces the GUID with the fuzzed service's, and the flags follow it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const bool guidDuService = AData[0] < 0x80;
    const uint8_t* p = AData + 1;
    size_t reste = ATaille - 1;
    uint32_t autorisations = 0;
    if (guidDuService) {
        if (reste < 4) return 0;
        autorisations = Lire32(p) & 0x0FFFFFFF;
        p += 4;
        reste -= 4;
    }
    if (reste < 28) return 0;
    TGUID guid = TGUID::FromBytes(p);
    if (guidDuService) guid = IServiceFuzz::IID;
    const int32_t indice = int32_t(Lire32(p + 16));
    const uint32_t l1 = Lire32(p + 20), l2 = Lire32(p + 24);
    if (uint64_t(l1) + l2 + 28 != reste) return 0;
    const QByteArray parametres(reinterpret_cast<const char*>(p + 28), qsizetype(l1));
    const QByteArray annexes(reinterpret_cast<const char*>(p + 28 + l1), qsizetype(l2));
    try {
        GBanc->Liste.InvoquerService(guid, indice, parametres, annexes, GBanc->Annexes.Get(), GBanc->Contexte.Get(),
                                     autorisations);
    } catch (const std::exception&) {
        // refused or failed: what a peer gets back as an error
    }
    return 0;
}
