#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/ReserveBlocs.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Utf8Bmp.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
// Progress factories travel as parameters of many services: every program that calls or serves
// knows the factory's declaration, so that a received one binds to it.
#include "serialisation/invocation/ServiceFabriqueProgression.h"
#include "serialisation/invocation/VueOctets.h"
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

VW_RESOURCESTRING(SServiceNonRecense, "Service non recensé %s");
VW_RESOURCESTRING(SMethodeHorsService, "La méthode d'indice %d n'existe pas dans le service %s.");
VW_RESOURCESTRING(SAccesRefuseOptionsSecurite,
                  "Accès refusé, les options de sécurité de communication n'ont pas les valeurs attendues.");
VW_RESOURCESTRING(SSansInvocateur, "Le service %s n'est relié à aucun interlocuteur : l'appel ne peut pas être transmis.");
VW_RESOURCESTRING(SSansImplementation, "Le service %s n'a pas d'implémentation de ce côté.");
VW_RESOURCESTRING(SServiceNonDeclare, "Le service %s n'est pas déclaré de ce côté : ses appels ne peuvent être ni émis ni exécutés.");
VW_RESOURCESTRING(SAsynchroneAvecSortie,
                  "Le service %s ne peut pas être appelé sans attendre de réponse : sa méthode %s rend des valeurs.");
VW_RESOURCESTRING(SDescriptionAutreService, "La description reçue concerne le service %s et non %s.");
VW_RESOURCESTRING(SParametreEnPlaceNul, "Le paramètre %s de la méthode %s doit désigner un objet.");

namespace {

bool EstFormat(TypeClasseFormatSerialisation AFormat, TypeClasseFormatSerialisation AClasse)
{
    return AFormat && AFormat->HeriteDe(AClasse);
}

// The containers of one call, released last to first in every case.
class TConteneursAppel
{
public:
    TConteneursAppel(TInfoMethodeServiceInvocable* AMethode, bool ALiberer) : FMethode(AMethode), FLiberer(ALiberer)
    {
        const int32_t n = AMethode->GetNombreParametres();
        if (n > NombreLocaux) {
            FTas = std::make_unique<TConteneurParametre*[]>(size_t(n));
            FConteneurs = FTas.get();
        }
        try {
            for (; FNombre < n; ++FNombre) FConteneurs[FNombre] = AMethode->GetParametre(FNombre)->CreerConteneur();
            for (const TypeInfoCouplageParametresServiceInvocable& c : AMethode->InfoCouplages)
                c.CouplerConteneurs(FConteneurs, FNombre);
        } catch (...) {
            Liberer();
            throw;
        }
    }
    ~TConteneursAppel() { Liberer(); }
    TConteneursAppel(const TConteneursAppel&) = delete;
    TConteneursAppel& operator=(const TConteneursAppel&) = delete;

    TConteneurParametre* operator[](int32_t k) const { return FConteneurs[k]; }

private:
    void Liberer()
    {
        for (; FNombre > 0; --FNombre)
            FMethode->GetParametre(FNombre - 1)->LibererConteneur(FConteneurs[FNombre - 1], FLiberer);
    }

    static constexpr int32_t NombreLocaux = 8;   // most methods: no allocation for the list
    TInfoMethodeServiceInvocable* FMethode;
    bool FLiberer;
    int32_t FNombre = 0;
    TConteneurParametre* FLocaux[NombreLocaux];
    std::unique_ptr<TConteneurParametre*[]> FTas;
    TConteneurParametre** FConteneurs = FLocaux;
};

// A binary formatter over a memory stream for one step of a call. Both are kept by the thread
// and taken again by its next call: a call may run inside another on the same thread (a
// loopback, a call made back), so each takes its own pair from the thread's reserve. Pairs that
// write keep their own room; pairs that read only share the bytes they read: two reserves.
class TFormateurAppel
{
public:
    // AOctets nil: an empty stream to write into.
    explicit TFormateurAppel(IContexteSerialisation* AContexte, const QByteArray* AOctets = nullptr)
        : FEcriture(AOctets == nullptr), FSource(AOctets)
    {
        std::vector<std::unique_ptr<TPaire>>& reserve = Reserve(FEcriture);
        if (reserve.empty()) {
            FPaire = std::make_unique<TPaire>();
        } else {
            FPaire = std::move(reserve.back());
            reserve.pop_back();
        }
        // The bytes read live longer than the step: read where they lie, not shared (a large
        // byte array among them is a view of their block: FSource).
        FPaire->Flux->Reinitialiser(AOctets ? QByteArray::fromRawData(AOctets->constData(), AOctets->size()) : QByteArray());
        FPaire->Formateur->SetEncodage(QStringConverter::Utf8);
        FPaire->Formateur->Emprunter(AContexte);
    }
    ~TFormateurAppel()
    {
        FPaire->Formateur->Emprunter(nullptr);
        if (!FEcriture) FPaire->Flux->Reinitialiser();
        // A stream grown by a large call gives its memory back.
        if (FPaire->Flux->Capacite() > CapaciteGardee) FPaire->Flux->Clear();
        std::vector<std::unique_ptr<TPaire>>& reserve = Reserve(FEcriture);
        if (reserve.size() < PairesGardees) reserve.push_back(std::move(FPaire));
    }
    TFormateurAppel(const TFormateurAppel&) = delete;
    TFormateurAppel& operator=(const TFormateurAppel&) = delete;

    IFormatter* operator->() const { return FPaire->Formateur.get(); }
    IFormatter* Get() const { return FPaire->Formateur.get(); }
    TMemoryStream* Flux() const { return FPaire->Flux.get(); }
    // What was written: a large message takes the stream's own block (a copy of it was one more
    // fresh block to map), a small one is copied and the stream keeps its room for the next step.
    QByteArray Octets() const { return FPaire->Flux->Octets(); }

private:
    class TFluxAppel final : public TBytesStream
    {
    public:
        QByteArray Octets()
        {
            if (FTaille < TailleMinBlocEmporte) return Bytes();
            QByteArray r = std::exchange(FTampon, QByteArray());
            r.truncate(qsizetype(FTaille));
            FTaille = 0;
            FPosition = 0;
            return r;
        }
        // A large stream grows into a kept block (ReserveBlocs), with room before its bytes for
        // the answer's head and after them for the channel's frame: the answer of an archive is
        // then sent from the block it was written in.
        void AjusterCapacite(int64_t ACapacite) override
        {
            if (ACapacite < TailleMinBlocEmporte || ACapacite <= FTampon.size()) return TBytesStream::AjusterCapacite(ACapacite);
            auto& d = FTampon.data_ptr();
            if (d.d_ptr() && FTampon.isDetached() && qsizetype(ACapacite) + ReserveFin <= d.size + d.freeSpaceAtEnd()) {
                d.size = qsizetype(ACapacite);   // the block's room past the stream's size
                d.data()[d.size] = '\0';
                return;
            }
            QByteArray bloc = ReserveBlocs::Prendre(qsizetype(ACapacite), ReserveDebut, ReserveFin);
            if (FTaille > 0) std::memcpy(bloc.data(), FTampon.constData(), size_t(FTaille));
            FTampon = std::move(bloc);
        }
        static constexpr int64_t TailleMinBlocEmporte = int64_t(1) << 20;
        static constexpr qsizetype ReserveDebut = 16;
        static constexpr qsizetype ReserveFin = 64;
    };
    // The context is the step's caller's, who holds it for the step: lent, not counted.
    class TFormateurBinaireAppel final : public TBinaryFormatter
    {
    public:
        using TBinaryFormatter::TBinaryFormatter;
        RefPtr<IContexteSerialisation> GetContexteSerialisation() override
        {
            return FEmprunte ? RefPtr<IContexteSerialisation>(FEmprunte) : TBinaryFormatter::GetContexteSerialisation();
        }
        void SetContexteSerialisation(IContexteSerialisation* AContexte) override
        {
            FEmprunte = nullptr;
            TBinaryFormatter::SetContexteSerialisation(AContexte);
        }
        void Emprunter(IContexteSerialisation* AContexte)
        {
            if (!AContexte) TBinaryFormatter::SetContexteSerialisation(nullptr);
            FEmprunte = AContexte;
        }

    private:
        IContexteSerialisation* FEmprunte = nullptr;
    };
    struct TPaire
    {
        std::unique_ptr<TFluxAppel, FreeObjectDeleter> Flux{NewObject<TFluxAppel>()};
        std::unique_ptr<TFormateurBinaireAppel, FreeObjectDeleter> Formateur{
            NewObject<TFormateurBinaireAppel>(QStringConverter::Utf8, Flux.get(), false)};
    };
    static constexpr size_t PairesGardees = 8;
    static constexpr int64_t CapaciteGardee = 64 * 1024;

    static std::vector<std::unique_ptr<TPaire>>& Reserve(bool AEcriture)
    {
        thread_local std::vector<std::unique_ptr<TPaire>> reserves[2];
        return reserves[AEcriture ? 1 : 0];
    }

    bool FEcriture;
    TSourceOctetsLus FSource;
    std::unique_ptr<TPaire> FPaire;
};

// The room of a call's request, of the answer made for it and of a string the executing side
// decodes, kept by the thread between its calls: taken by the next one, given back once used
// when it is still ours alone (a service that keeps the string shares it). A call made inside
// another finds the reserve empty and makes its own.
struct TTamponsAppel
{
    QByteArray Requete;
    QByteArray Reponse;
    QString Texte;
};
constexpr qsizetype CapaciteTamponGardee = 64 * 1024;

TTamponsAppel& TamponsAppel()
{
    thread_local TTamponsAppel tampons;
    return tampons;
}

void RendreTampon(QByteArray& ATampon, QByteArray& AReserve)
{
    if (AReserve.isNull() && ATampon.isDetached() && ATampon.capacity() <= CapaciteTamponGardee) AReserve.swap(ATampon);
}

void RendreTexte(QString& ATexte)
{
    QString& reserve = TamponsAppel().Texte;
    if (reserve.isNull() && ATexte.isDetached() && ATexte.capacity() <= CapaciteTamponGardee / 2) reserve.swap(ATexte);
}

// An object or interface parameter passed in place must hold an object on both sides: the
// content alone travels back, and nothing could receive it.
void VerifierEnPlace(TInfoParametreServiceInvocable* AParametre, TInfoMethodeServiceInvocable* AMethode, const void* AValeur)
{
    if (!AParametre->EstEntreeSortie()) return;
    auto* s = dynamic_cast<TSerialisateurParametre*>(AParametre->Serialisateur());
    if (!s) return;
    const TTypeStockage& t = s->Stockage();
    const bool nul = (t.LireObjet && !t.LireObjet(AValeur)) || (t.LireInterface && !t.LireInterface(AValeur));
    if (nul) throw Exception(Format(LoadResString(SParametreEnPlaceNul), AParametre->Nom, AMethode->Nom));
}

// The outputs are all decoded before any reaches the caller: an answer that cannot be read
// leaves the caller's variables as they were, and what it had made is freed.
void DecoderReponse(TInfoMethodeServiceInvocable* AMethode, TConteneursAppel& AConteneurs, IContexteSerialisation* AContexte,
                    const QByteArray& AReponse, TContexteAppel& ACadre, TypeClasseFormatSerialisation AFormat)
{
    const int32_t n = AMethode->GetNombreParametres();
    auto sortant = [AMethode](int32_t k) { return AMethode->GetParametre(k)->Modes.Contient(TypeModeParametre::mpSortant); };
    // A var container still holds the caller's value: it is not the answer's to free.
    for (int32_t k = 0; k < n; ++k)
        if (sortant(k) && !AMethode->GetParametre(k)->EstEntreeSortie())
            AMethode->GetParametre(k)->Serialisateur()->EffacerValeur(AConteneurs[k]->AdresseValeur(), false);
    {
        TFormateurAppel formateur(AContexte, &AReponse);
        try {
            for (int32_t k = n; k-- > 0;) {
                TInfoParametreServiceInvocable* p = AMethode->GetParametre(k);
                if (sortant(k)) p->LireValeur(AConteneurs[k], formateur.Get(), AFormat, p->EstEntreeSortie());
            }
        } catch (...) {
            for (int32_t k = 0; k < n; ++k) {
                TInfoParametreServiceInvocable* p = AMethode->GetParametre(k);
                if (sortant(k) && !p->EstEntreeSortie()) p->Serialisateur()->EffacerValeur(AConteneurs[k]->AdresseValeur(), true);
            }
            throw;
        }
    }
    for (int32_t k = n; k-- > 0;) {
        TInfoParametreServiceInvocable* p = AMethode->GetParametre(k);
        if (sortant(k)) p->CopierValeur(AConteneurs[k]->AdresseValeur(), p->GetAdresseValeur(ACadre), false);
    }
}

// A method whose parameters are all plain values or strings (by the local description) is
// marshalled straight from and into the call's values, without containers: the same bytes.
constexpr int32_t MaxParametresDirects = 8;
struct TParametreDirect
{
    bool Texte = false;     // a QString, else TailleUtile raw bytes in a value of Taille bytes
    bool Entrant = false;
    bool Sortant = false;
    int32_t Offset = 0;
    int32_t TailleUtile = 0;
    int32_t Taille = 0;
    void (*Normaliser)(void*) = nullptr;
};

// The values of a call marshalled without containers: raw bytes or strings, one per parameter.
struct TValeursDirectes
{
    TValeursDirectes() = default;
    TValeursDirectes(const TValeursDirectes&) = delete;
    TValeursDirectes& operator=(const TValeursDirectes&) = delete;
    ~TValeursDirectes()
    {
        for (uint32_t f = FFaits; f != 0; f &= f - 1) std::destroy_at(Adresse(std::countr_zero(f)));
    }
    // Made on first use: most calls have one string or none.
    QString& Texte(int32_t k)
    {
        if (!(FFaits >> k & 1)) {
            ::new (static_cast<void*>(FTextes[k])) QString();
            FFaits |= 1u << k;
        }
        return *Adresse(k);
    }

    alignas(16) unsigned char Octets[MaxParametresDirects][32];

private:
    QString* Adresse(int32_t k) { return std::launder(reinterpret_cast<QString*>(FTextes[k])); }

    alignas(QString) unsigned char FTextes[MaxParametresDirects][sizeof(QString)];
    uint32_t FFaits = 0;
};

// The bytes of plain values are those the call's binary formatter writes (raw values as they
// are, a string as its UTF-8 length on four bytes and its UTF-8): written and read here straight
// from the call's bytes in the common case, without a formatter. A string with surrogate halves
// to write, bytes that are not one- to three-byte characters or a short read go back to the
// formatter for the whole step, which then gives its own bytes, results and errors.

// The parameters APris lists (the inputs in order, or the outputs last first) encoded into
// AOctets; false leaves the step to the formatter. AAdresse(k): the address of parameter k's
// value.
template <typename F>
bool EncoderDirect(const TParametreDirect* AParametres, const int8_t* APris, int32_t ANombrePris, F&& AAdresse,
                   QByteArray& AOctets)
{
    int64_t tailles[MaxParametresDirects];
    int64_t total = 0;
    for (int32_t i = 0; i < ANombrePris; ++i) {
        const int32_t k = APris[i];
        if (AParametres[k].Texte) {
            tailles[k] = Utf8Bmp::Taille(*static_cast<const QString*>(AAdresse(k)));
            if (tailles[k] < 0 || tailles[k] > 0x7FFFFFFF) return false;
            total += 4 + tailles[k];
        } else {
            total += AParametres[k].TailleUtile;
        }
    }
    // Written into AOctets' own room when it is ours alone and large enough.
    const bool place = AOctets.isDetached() && AOctets.capacity() >= total;
    if (total == 0) {
        if (place) AOctets.resize(0);
        else AOctets = QByteArray("", 0);   // as a formatter's empty stream gives it: empty, not null
        return true;
    }
    if (!place) AOctets = QByteArray(qsizetype(total), Qt::Uninitialized);
    else if (AOctets.size() != total) AOctets.resize(qsizetype(total));   // most often the size of the last call
    char* out = AOctets.data();
    for (int32_t i = 0; i < ANombrePris; ++i) {
        const int32_t k = APris[i];
        const TParametreDirect& p = AParametres[k];
        if (p.Texte) {
            const int32_t n = int32_t(tailles[k]);
            std::memcpy(out, &n, 4);
            out += 4;
            out = Utf8Bmp::Ecrire(*static_cast<const QString*>(AAdresse(k)), n, out);
        } else {
            OutilsSerialisateur::CopierOctetsCourts(out, AAdresse(k), p.TailleUtile);
            out += p.TailleUtile;
        }
    }
    return true;
}

// The parameters APris lists (the inputs in order, or the outputs last first) decoded from
// AOctets into AValeurs, raw values zeroed past their useful bytes and normalised; false leaves
// the step to the formatter (nothing read reaches the caller before the whole step is read).
// AReserve: a string may take the room of the thread's reserve (the executing side's, whose
// strings live for the call only).
bool DecoderDirect(const TParametreDirect* AParametres, const int8_t* APris, int32_t ANombrePris, const QByteArray& AOctets,
                   TValeursDirectes& AValeurs, bool AReserve)
{
    const char* p = AOctets.constData();
    const char* const fin = p + AOctets.size();
    for (int32_t i = 0; i < ANombrePris; ++i) {
        const int32_t k = APris[i];
        const TParametreDirect& d = AParametres[k];
        if (d.Texte) {
            int32_t n;
            if (fin - p < 4) return false;
            std::memcpy(&n, p, 4);
            p += 4;
            if (n < 0 || n > fin - p) return false;
            QString& t = AValeurs.Texte(k);
            if (n == 0) {
                t = QString();
            } else {
                if (AReserve && t.isNull()) t.swap(TamponsAppel().Texte);
                if (!Utf8Bmp::Decoder(p, n, t)) return false;
            }
            p += n;
        } else {
            if (fin - p < d.TailleUtile) return false;
            std::memset(AValeurs.Octets[k], 0, sizeof(AValeurs.Octets[k]));
            OutilsSerialisateur::CopierOctetsCourts(AValeurs.Octets[k], p, d.TailleUtile);
            p += d.TailleUtile;
            if (d.Normaliser) d.Normaliser(AValeurs.Octets[k]);
        }
    }
    return true;
}

} // namespace

// How a method of the local description is marshalled without containers, found once.
struct TProxyGeneriqueServiceInvocable::TMethodeDirecte
{
    int32_t Nombre = -1;   // -1: through containers
    bool AvecResultat = false;   // parameter 0 is the result
    // The declared method called on the executing side.
    void (*Transmettre)(void* ACible, void* const* AAdresses) = nullptr;
    TParametreDirect Parametres[MaxParametresDirects];
    // The parameters in the order of their bytes: the inputs in order, the outputs last first.
    int8_t Entrees[MaxParametresDirects] = {};
    int8_t Sorties[MaxParametresDirects] = {};
    int32_t NombreEntrees = 0;
    int32_t NombreSorties = 0;
};

// --- TProxyServiceInvocable ---

TProxyServiceInvocable::TProxyServiceInvocable(const TGUID& AGuidService, uint32_t ATypesClients, bool AAsynchronePossible)
    : inherited(true), Service(AGuidService), TypesClients(ATypesClients), AsynchronePossible(AAsynchronePossible)
{
}

TProxyServiceInvocable::~TProxyServiceInvocable() = default;

void TProxyServiceInvocable::SetImplementation(IInterface* AImplementation)
{
    RefPtr<IInterface> ancienne(std::move(Implementation));
    Implementation = AImplementation;
    FObjetImplemente = nullptr;
    FServiceImplemente = nullptr;
    if (AImplementation && AImplementation->QueryInterface(Service, &FServiceImplemente) == S_OK && FServiceImplemente) {
        AImplementation->Release();   // the reference QueryInterface took on the same object
        FObjetImplemente = AImplementation;
    } else {
        FServiceImplemente = nullptr;
    }
}

void* TProxyServiceInvocable::ServiceImplemente()
{
    IInterface* objet = Implementation.Get();
    if (objet && objet == FObjetImplemente) return FServiceImplemente;
    // Set otherwise than through SetImplementation, or without the service when it was set.
    void* service = nullptr;
    if (!objet || objet->QueryInterface(Service, &service) != S_OK || !service) return nullptr;
    objet->Release();
    return service;
}

void TProxyServiceInvocable::Invoquer(QByteArray& AResultat, int32_t AIndiceMethode, QByteArray& AParametres,
                                      uint32_t AAutorisations)
{
    Invocateur->Invoquer(AResultat, Service, AIndiceMethode, AParametres, AAutorisations, AsynchronePossible);
}

void TProxyServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("Classe"));
        F->EcrireString(ClassName());
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("Service"));
        F->EcrireGUID(Service);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("AsynchronePossible"));
        F->EcrireBoolean(AsynchronePossible);
        F->EcrireFinElement();
        return;
    }
    F->EcrireGUID(Service);
    F->EcrireBoolean(AsynchronePossible);
}

void TProxyServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    Service = F->LireGUID();
    AsynchronePossible = F->LireBoolean();
    FObjetImplemente = nullptr;   // found for another service
}

// --- TConcentrateurServiceInvocable ---

int32_t TConcentrateurServiceInvocable::TraiterAppel(int32_t AIndice, TContexteAppel& AContexte)
{
    if (AIndice < 3) return TConcentrateurDInterface::TraiterAppel(AIndice, AContexte);
    // The proxy lives at least as long as the call (its holder's last reference may go on
    // another thread: a callback runs on the communication thread).
    const RefPtr<IInterface> garde(static_cast<IProxyServiceInvocable*>(FProxy));
    return FProxy->MarshallerAppel(AIndice, AContexte);
}

void TConcentrateurServiceInvocable::TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses,
                                                          int32_t ANombre)
{
    {
        // as in TraiterAppel
        const RefPtr<IInterface> garde(static_cast<IProxyServiceInvocable*>(FProxy));
        if (FProxy->MarshallerAppelAdresses(AIndice, AResultat, AAdresses, ANombre)) return;
    }
    TConcentrateurDInterface::TraiterAppelAdresses(AIndice, AResultat, AAdresses, ANombre);
}

// --- TProxyGeneriqueServiceInvocable ---

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable()
    : FConcentrateur(NewObject<TConcentrateurServiceInvocable>(this)), FFormat(TFSTout::Classe())
{
    FConcentrateur->SetConteneur(static_cast<IProxyServiceInvocable*>(this), true);
}

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(IInfoServiceInvocable* AInfoService,
                                                                 uint32_t ATypesClients, bool AAsynchronePossible,
                                                                 TypeClasseFormatSerialisation AFormat)
    : TProxyGeneriqueServiceInvocable()
{
    Service = AInfoService->GetGuid();
    TypesClients = ATypesClients;
    AsynchronePossible = AAsynchronePossible;
    if (AFormat) FFormat = AFormat;
    SetInfoService(AInfoService);
}

TProxyGeneriqueServiceInvocable::~TProxyGeneriqueServiceInvocable()
{
    FreeObject(FConcentrateur);
}

void TProxyGeneriqueServiceInvocable::SetInfoService(IInfoServiceInvocable* AInfoService)
{
    if (AInfoService && AInfoService->GetGuid() != Service)
        throw Exception(Format(LoadResString(SDescriptionAutreService), AInfoService->GetGuid().ToString(),
                               Service.ToString()));
    // Calls sent one-way get no answer to decode.
    if (AInfoService && AsynchronePossible && !AInfoService->SansParametreSortant(true)) {
        QString methode;
        for (int32_t i = 0; i < AInfoService->GetNombreMethodes() && methode.isEmpty(); ++i) {
            TInfoMethodeServiceInvocable* m = AInfoService->GetMethode(i);
            for (int32_t k = 0; k < m->GetNombreParametres(); ++k)
                if (m->GetParametre(k)->Modes.Contient(TypeModeParametre::mpSortant)) methode = m->Nom;
        }
        throw Exception(Format(LoadResString(SAsynchroneAvecSortie), AInfoService->GetNom(), methode));
    }
    // The tables point into the local description, which goes first (and stays gone when the
    // new one is refused).
    FMethodesLocales.clear();
    FMethodesDirectes.clear();
    FConcentrateur->GenererCodesInjectes(AInfoService);
    FInfoService = AInfoService;
    FInfoServiceConnue = dynamic_cast<TInfoServiceInvocable*>(AInfoService);
    PreparerMethodesDirectes();
}

void TProxyGeneriqueServiceInvocable::PreparerMethodesDirectes()
{
    FMethodesLocales.clear();
    FMethodesDirectes.clear();
    IInfoServiceInvocable* locale = FConcentrateur->DescriptionLocale();
    const TDeclarationService* declaration = FConcentrateur->Declaration();
    if (!locale || !declaration) return;
    FMethodesLocales.resize(size_t(locale->GetNombreMethodes()));
    FMethodesDirectes.resize(size_t(locale->GetNombreMethodes()));
    for (int32_t i = 3; i < locale->GetNombreMethodes(); ++i) {
        TInfoMethodeServiceInvocable* m = locale->GetMethode(i);
        FMethodesLocales[size_t(i)] = m;
        const int32_t n = m->GetNombreParametres();
        if (n > MaxParametresDirects || !m->InfoCouplages.empty() || i - 3 >= declaration->NombreMethodes) continue;
        TMethodeDirecte d;
        d.AvecResultat = m->AvecValeurRetour;
        d.Transmettre = declaration->Methodes[i - 3].TransmettreAdresses;
        bool directe = true;
        for (int32_t k = 0; k < n && directe; ++k) {
            TInfoParametreServiceInvocable* p = m->GetParametre(k);
            auto* s = dynamic_cast<TSerialisateurParametre*>(p->Serialisateur());
            TParametreDirect& pd = d.Parametres[k];
            pd.Entrant = p->Modes.Contient(TypeModeParametre::mpEntrant);
            pd.Sortant = p->Modes.Contient(TypeModeParametre::mpSortant);
            pd.Offset = p->Offset;
            const TClass c = s ? s->ClassType() : nullptr;
            if (c == TSerialisateurParametreString::StaticClass()) {
                pd.Texte = true;
            } else if (c == TSerialisateurParametreRaw::StaticClass() || c == TSerialisateurParametreFlottant::StaticClass()) {
                auto* r = static_cast<TSerialisateurParametreRaw*>(s);
                pd.TailleUtile = r->TailleUtile;
                pd.Taille = r->Taille;
                pd.Normaliser = r->Stockage().Normaliser;
                directe = r->Taille <= int32_t(sizeof(TValeursDirectes::Octets[0])) && r->TailleUtile <= r->Taille;
            } else {
                directe = false;
            }
            directe = directe && !p->EstEntreeSortie();
        }
        if (!directe || !d.Transmettre) continue;
        d.Nombre = n;
        for (int32_t k = 0; k < n; ++k)
            if (d.Parametres[k].Entrant) d.Entrees[d.NombreEntrees++] = int8_t(k);
        for (int32_t k = n; k-- > 0;)
            if (d.Parametres[k].Sortant) d.Sorties[d.NombreSorties++] = int8_t(k);
        FMethodesDirectes[size_t(i)] = d;
    }
}

bool TProxyGeneriqueServiceInvocable::GetInterface(const TGUID& AIid, void** AObj)
{
    if (inherited::GetInterface(AIid, AObj)) return true;
    if (AIid == Service && FConcentrateur->Declaration()) return FConcentrateur->DonnerInterfaceDynamique(AIid, AObj);
    return false;
}

bool TProxyGeneriqueServiceInvocable::SansSortie()
{
    return !FInfoService || FInfoService->SansParametreSortant(true);
}

TInfoMethodeServiceInvocable* TProxyGeneriqueServiceInvocable::MethodeHorsTable(int32_t AIndice) const
{
    IInfoServiceInvocable* locale = FConcentrateur->DescriptionLocale();
    if (!locale)
        throw EExceptionSerialisable(Format(LoadResString(SServiceNonDeclare), Service.ToString()));
    if (AIndice < 3 || AIndice >= FConcentrateur->NombreMethodesLocales())
        throw EExceptionSerialisable(Format(LoadResString(SMethodeHorsService), AIndice, locale->GetNom()));
    return FConcentrateur->MethodeLocale(AIndice);
}

inline const TProxyGeneriqueServiceInvocable::TMethodeDirecte* TProxyGeneriqueServiceInvocable::MethodeDirecte(int32_t AIndice) const
{
    if (AIndice < 0 || size_t(AIndice) >= FMethodesDirectes.size()) return nullptr;
    const TMethodeDirecte& d = FMethodesDirectes[size_t(AIndice)];
    return d.Nombre >= 0 ? &d : nullptr;
}

uint32_t TProxyGeneriqueServiceInvocable::AutorisationsAutreDescription(int32_t AIndice) const
{
    TInfoMethodeServiceInvocable* m = FInfoService ? FInfoService->GetMethode(AIndice) : nullptr;
    return (FInfoService ? FInfoService->GetAutorisationsSpeciales() : 0) | (m ? m->AutorisationsSpeciales : 0);
}

namespace {
// Bits the annex-data handlers of the executing side see from its own description only: the
// authentication bits, the method's permissions (0x80, 0x200 exclusive use, 0x10000
// consultation) and the callback bit, so that a caller cannot grant itself a permission.
constexpr uint32_t AutorisationsDecideesLocalement = AutorisationsAuthentification | 0x80 | 0x200 | 0x10000 | 0x100000;
} // namespace

uint32_t TProxyGeneriqueServiceInvocable::VerifierAppel(uint32_t AIndiceMethode, uint32_t AAutorisations)
{
    const int32_t indice = AIndiceMethode > 0x7FFFFFFFu ? -1 : int32_t(AIndiceMethode);
    MethodeLocale(indice);
    const uint32_t declarees = AutorisationsDeclarees(indice);
    if ((AAutorisations & ~AutorisationsLibres) != (declarees & ~AutorisationsLibres))
        throw Exception(LoadResString(SAccesRefuseOptionsSecurite));
    return (AAutorisations & ~AutorisationsDecideesLocalement) | (declarees & AutorisationsDecideesLocalement);
}

void TProxyGeneriqueServiceInvocable::ExecuterAppel(QByteArray& AResultat, uint32_t AIndiceMethode,
                                                    IContexteSerialisation* AContexte, const QByteArray& AParametres,
                                                    uint32_t AAutorisations)
{
    VerifierAppel(AIndiceMethode, AAutorisations);
    ExecuterAppelVerifie(AResultat, AIndiceMethode, AContexte, AParametres, AAutorisations);
}

void TProxyGeneriqueServiceInvocable::ExecuterAppelVerifie(QByteArray& AResultat, uint32_t AIndiceMethode,
                                                           IContexteSerialisation* AContexte, const QByteArray& AParametres,
                                                           uint32_t)
{
    const int32_t indice = int32_t(AIndiceMethode);
    TInfoMethodeServiceInvocable* m = MethodeLocale(indice);
    void* service = ServiceImplemente();
    if (!service) throw EExceptionSerialisable(Format(LoadResString(SSansImplementation), FInfoService->GetNom()));
    // The object and this proxy live until the call is over, whatever its service does meanwhile
    // (unregisters itself, is unbound from the proxy, on this thread or another: a disconnection).
    // Both are counted: a last reference let go meanwhile frees them when the call ends.
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy(this);
    const RefPtr<IInterface> objet(Implementation);

    if (const TMethodeDirecte* d = MethodeDirecte(indice)) {
        const int32_t n = d->Nombre;
        TValeursDirectes valeurs;
        if (!DecoderDirect(d->Parametres, d->Entrees, d->NombreEntrees, AParametres, valeurs, true)) {
            TFormateurAppel formateur(AContexte, &AParametres);
            for (int32_t k = 0; k < n; ++k) {
                const TParametreDirect& p = d->Parametres[k];
                if (!p.Entrant) continue;
                if (p.Texte) {
                    valeurs.Texte(k) = formateur->LireString();
                } else {
                    std::memset(valeurs.Octets[k], 0, size_t(p.Taille));
                    formateur->LireBuffer(valeurs.Octets[k], p.TailleUtile);
                    if (p.Normaliser) p.Normaliser(valeurs.Octets[k]);
                }
            }
        }
        // The values' addresses go straight to the declared method: no frame to fill and read back.
        void* adresses[MaxParametresDirects];
        for (int32_t k = 0; k < n; ++k) {
            const TParametreDirect& p = d->Parametres[k];
            if (p.Texte) {
                adresses[k] = &valeurs.Texte(k);
            } else {
                if (!p.Entrant) std::memset(valeurs.Octets[k], 0, sizeof(valeurs.Octets[k]));
                adresses[k] = valeurs.Octets[k];
            }
        }
        d->Transmettre(service, adresses);
        for (int32_t k = 0; k < n; ++k)
            if (d->Parametres[k].Texte && d->Parametres[k].Entrant && !d->Parametres[k].Sortant) RendreTexte(valeurs.Texte(k));

        if (EncoderDirect(d->Parametres, d->Sorties, d->NombreSorties, [&](int32_t k) { return adresses[k]; }, AResultat))
            return;
        TFormateurAppel sortie(AContexte);
        for (int32_t k = n; k-- > 0;) {
            const TParametreDirect& p = d->Parametres[k];
            if (!p.Sortant) continue;
            if (p.Texte) sortie->EcrireString(valeurs.Texte(k));
            else sortie->EcrireBuffer(valeurs.Octets[k], p.TailleUtile);
        }
        AResultat = sortie.Octets();
        return;
    }

    TContexteAppel cadre(m->TaillePile + 24);
    const int32_t n = m->GetNombreParametres();
    TFormateurAppel formateur(AContexte, &AParametres);
    TConteneursAppel conteneurs(m, true);
    for (int32_t k = 0; k < n; ++k) {
        TInfoParametreServiceInvocable* p = m->GetParametre(k);
        if (p->Modes.Contient(TypeModeParametre::mpEntrant)) {
            p->LireValeur(conteneurs[k], formateur.Get(), FFormat, false);
            VerifierEnPlace(p, m, conteneurs[k]->AdresseValeur());
        }
        p->SetAdresseValeur(cadre, conteneurs[k]->AdresseValeur());
    }
    FConcentrateur->TransmettreAppelA(service, indice, m, cadre);

    TFormateurAppel sortie(AContexte);
    for (int32_t k = n; k-- > 0;) {
        TInfoParametreServiceInvocable* p = m->GetParametre(k);
        if (p->Modes.Contient(TypeModeParametre::mpSortant))
            p->EcrireValeur(conteneurs[k], sortie.Get(), FFormat, p->EstEntreeSortie());
    }
    AResultat = sortie.Octets();
}

int32_t TProxyGeneriqueServiceInvocable::MarshallerAppel(int32_t AIndice, TContexteAppel& AContexte)
{
    TInfoMethodeServiceInvocable* m = MethodeLocale(AIndice);
    if (!Invocateur) throw Exception(Format(LoadResString(SSansInvocateur), FInfoService->GetNom()));
    if (const TMethodeDirecte* d = MethodeDirecte(AIndice)) {
        void* adresses[MaxParametresDirects];
        for (int32_t k = 0; k < d->Nombre; ++k) adresses[k] = AContexte.Adresse(d->Parametres[k].Offset);
        MarshallerAppelDirect(*d, AIndice, adresses, nullptr);
        return m->TaillePile;
    }
    const RefPtr<IContexteSerialisation> contexte = Invocateur->GetContexteSerialisation();
    TConteneursAppel conteneurs(m, false);
    const int32_t n = m->GetNombreParametres();

    QByteArray requete;
    {
        TFormateurAppel formateur(contexte.Get());
        for (int32_t k = 0; k < n; ++k) {
            TInfoParametreServiceInvocable* p = m->GetParametre(k);
            if (!p->Modes.Contient(TypeModeParametre::mpEntrant)) continue;
            p->CopierValeur(p->GetAdresseValeur(AContexte), conteneurs[k]->AdresseValeur(), false);
            VerifierEnPlace(p, m, conteneurs[k]->AdresseValeur());
        }
        for (int32_t k = 0; k < n; ++k) {
            TInfoParametreServiceInvocable* p = m->GetParametre(k);
            if (p->Modes.Contient(TypeModeParametre::mpEntrant)) p->EcrireValeur(conteneurs[k], formateur.Get(), FFormat, false);
        }
        requete = formateur.Octets();
    }

    QByteArray reponse;
    Invoquer(reponse, AIndice, requete, AutorisationsDeclarees(AIndice));
    if (!requete.isNull()) requete.clear();   // its memory goes before the answer is decoded
    DecoderReponse(m, conteneurs, contexte.Get(), reponse, AContexte, FFormat);
    RendreTampon(reponse, TamponsAppel().Reponse);
    return m->TaillePile;
}

bool TProxyGeneriqueServiceInvocable::MarshallerAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses,
                                                              int32_t ANombre)
{
    const TMethodeDirecte* d = MethodeDirecte(AIndice);
    if (!d || d->Nombre != ANombre + (d->AvecResultat ? 1 : 0)) return false;
    if (!Invocateur) throw Exception(Format(LoadResString(SSansInvocateur), FInfoService->GetNom()));
    void* adresses[MaxParametresDirects];
    int32_t k = 0;
    if (d->AvecResultat) adresses[k++] = AResultat;
    for (int32_t a = 0; a < ANombre; ++a) adresses[k++] = AAdresses[a];
    MarshallerAppelDirect(*d, AIndice, adresses, nullptr);
    return true;
}

// As through containers: the inputs written in order, the outputs all read (last first) before
// any reaches the caller's variables. ASerialisation nil: the invoker's, asked for only when a
// step needs the formatter.
void TProxyGeneriqueServiceInvocable::MarshallerAppelDirect(const TMethodeDirecte& AMethode, int32_t AIndice,
                                                            void* const* AAdresses, IContexteSerialisation* ASerialisation)
{
    const int32_t n = AMethode.Nombre;
    RefPtr<IContexteSerialisation> contexte;
    auto serialisation = [&]() {
        if (!ASerialisation && Invocateur) {   // the invoker may have been taken away during the call
            contexte = Invocateur->GetContexteSerialisation();
            ASerialisation = contexte.Get();
        }
        return ASerialisation;
    };
    QByteArray requete(std::move(TamponsAppel().Requete));
    if (!EncoderDirect(AMethode.Parametres, AMethode.Entrees, AMethode.NombreEntrees,
                       [&](int32_t k) { return AAdresses[k]; }, requete)) {
        TFormateurAppel formateur(serialisation());
        for (int32_t k = 0; k < n; ++k) {
            const TParametreDirect& p = AMethode.Parametres[k];
            if (!p.Entrant) continue;
            const void* a = AAdresses[k];
            if (p.Texte) formateur->EcrireString(*static_cast<const QString*>(a));
            else formateur->EcrireBuffer(a, p.TailleUtile);
        }
        requete = formateur.Octets();
    }

    QByteArray reponse;
    struct TRendreReponse
    {
        QByteArray& Reponse;
        ~TRendreReponse() { RendreTampon(Reponse, TamponsAppel().Reponse); }
    } rendre{reponse};
    Invoquer(reponse, AIndice, requete, AutorisationsDeclarees(AIndice));
    RendreTampon(requete, TamponsAppel().Requete);
    if (AMethode.NombreSorties == 0) return;
    TValeursDirectes valeurs;
    if (!DecoderDirect(AMethode.Parametres, AMethode.Sorties, AMethode.NombreSorties, reponse, valeurs, false)) {
        TFormateurAppel formateur(serialisation(), &reponse);
        for (int32_t k = n; k-- > 0;) {
            const TParametreDirect& p = AMethode.Parametres[k];
            if (!p.Sortant) continue;
            if (p.Texte) {
                valeurs.Texte(k) = formateur->LireString();
            } else {
                formateur->LireBuffer(valeurs.Octets[k], p.TailleUtile);
                std::memset(valeurs.Octets[k] + p.TailleUtile, 0, size_t(p.Taille - p.TailleUtile));
                if (p.Normaliser) p.Normaliser(valeurs.Octets[k]);
            }
        }
    }
    for (int32_t k = n; k-- > 0;) {
        const TParametreDirect& p = AMethode.Parametres[k];
        if (!p.Sortant) continue;
        void* a = AAdresses[k];
        if (p.Texte) *static_cast<QString*>(a) = std::move(valeurs.Texte(k));
        else OutilsSerialisateur::CopierOctetsCourts(a, valeurs.Octets[k], p.Taille);
    }
}

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TProxyServiceInvocable::Serialiser(F, AFormat);
    if (FInfoService) TCustomFormatSerialisation::Serialiser(AFormat, FInfoService.Get(), F);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TProxyServiceInvocable::Deserialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    const RefPtr<TInfoServiceInvocable> d(NewObject<TInfoServiceInvocable>());
    TCustomFormatSerialisation::Deserialiser(AFormat, static_cast<IInfoServiceInvocable*>(d.Get()), F);
    SetInfoService(d.Get());
    FFormat = AFormat;
}

// --- TListeProxiesServicesInvocables ---

bool TListeProxiesServicesInvocables::ProxyRecense(const TGUID& AGuidService) const
{
    return FProxies.count(AGuidService) != 0;
}

const TListeProxiesServicesInvocables::TProxyRecense* TListeProxiesServicesInvocables::Trouver(const TGUID& AGuidService) const
{
    // Lookups may run on several threads at once (the map is only read): the remembered entry is
    // read and written atomically, once each.
    std::atomic_ref<const std::pair<const TGUID, TProxyRecense>*> dernier(FDernier);
    if (const auto* d = dernier.load(std::memory_order_relaxed); d && d->first == AGuidService) return &d->second;
    auto it = FProxies.find(AGuidService);
    if (it == FProxies.end()) return nullptr;
    dernier.store(&*it, std::memory_order_relaxed);
    return &it->second;
}

const TListeProxiesServicesInvocables::TProxyRecense& TListeProxiesServicesInvocables::Recense(const TGUID& AGuidService) const
{
    const TProxyRecense* r = Trouver(AGuidService);
    if (!r) throw EProxyNonRecense_GraveNePasIgnorer(Format(LoadResString(SServiceNonRecense), AGuidService.ToString()));
    return *r;
}

RefPtr<IProxyServiceInvocable> TListeProxiesServicesInvocables::GetProxy(const TGUID& AGuidService) const
{
    return Recense(AGuidService).Proxy;
}

void TListeProxiesServicesInvocables::SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy)
{
    FDernier = nullptr;
    if (AProxy) FProxies[AGuidService] = {RefPtr<IProxyServiceInvocable>(AProxy), dynamic_cast<TProxyServiceInvocable*>(AProxy)};
    else FProxies.erase(AGuidService);
}

void TListeProxiesServicesInvocables::AjouterProxy(IProxyServiceInvocable* AProxy)
{
    SetProxy(AProxy->GetService(), AProxy);
}

bool TListeProxiesServicesInvocables::TryGetServiceDeGuid(const TGUID& AGuidService, RefPtr<IInterface>& AService) const
{
    AService = nullptr;
    // every call of a base's service looks it up: the same service again is the remembered entry
    const TProxyRecense* r = Trouver(AGuidService);
    if (!r) return false;
    // The implementing object, or for a remote proxy its dynamic interface.
    RefPtr<IInterface> objet = r->Proxy->GetImplementation();
    if (!objet) {
        if (auto* g = dynamic_cast<TProxyGeneriqueServiceInvocable*>(r->Local))
            objet = g->Concentrateur()->GetInterfaceDynamique();
        else objet = RefPtr<IInterface>(r->Proxy.Get());
    }
    void* p = nullptr;
    if (!objet || objet->QueryInterface(AGuidService, &p) != S_OK || !p) return false;
    objet->Release();   // the reference QueryInterface took on the same object
    AService = objet;
    return true;
}

RefPtr<IInterface> TListeProxiesServicesInvocables::GetServiceDeGuid(const TGUID& AGuidService) const
{
    RefPtr<IInterface> s;
    if (!TryGetServiceDeGuid(AGuidService, s))
        throw EProxyNonRecense_GraveNePasIgnorer(Format(LoadResString(SServiceNonRecense), AGuidService.ToString()));
    return s;
}

TypeTableauProxies TListeProxiesServicesInvocables::TableauProxies(uint32_t ATypeDeClient) const
{
    TypeTableauProxies r;
    for (const auto& [guid, p] : FProxies)
        if ((p.Proxy->GetTypesClients() & ATypeDeClient) != 0) r.append(p.Proxy);
    return r;
}

QByteArray TListeProxiesServicesInvocables::InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode,
                                                            const QByteArray& AParametres, const QByteArray& ADonneesAnnexes,
                                                            IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                                                            IContexteSerialisation* AContexteSerialisation,
                                                            uint32_t AAutorisations)
{
    const TProxyRecense& recense = Recense(AGuidService);
    IProxyServiceInvocable* const proxy = recense.Proxy.Get();
    TProxyServiceInvocable* const local = recense.Local;
    // One of ours keeps what its call needs while the call runs (its service may unregister
    // itself meanwhile); any other, and ours while the annex data are handled, is held here.
    RefPtr<IProxyServiceInvocable> garde;
    if (!local || AGestionDonneesAnnexes) garde = recense.Proxy;
    // Index and flags are checked before the annex data are read; the handlers see the
    // authentication and permission bits of this side's own description, never the caller's.
    uint32_t autorisationsAnnexes = AAutorisations;
    if (local) autorisationsAnnexes = local->VerifierAppel(uint32_t(AIndiceMethode), AAutorisations);

    RefPtr<ITransactionBackendServices> transaction;
    if (AGestionDonneesAnnexes && (autorisationsAnnexes & 0x8000) == 0) {
        TFormateurAppel formateur(AContexteSerialisation, &ADonneesAnnexes);
        transaction = AGestionDonneesAnnexes->LireDonneesAnnexes(formateur.Get(), autorisationsAnnexes);
    }
    if (transaction) transaction->Debuter(nullptr);
    // Written into the room of an answer this thread has read before, when there is one.
    QByteArray resultat(std::move(TamponsAppel().Reponse));
    try {
        // one of ours was checked above: not twice per call
        if (local)
            local->ExecuterAppelVerifie(resultat, uint32_t(AIndiceMethode), AContexteSerialisation, AParametres, AAutorisations);
        else
            proxy->ExecuterAppel(resultat, uint32_t(AIndiceMethode), AContexteSerialisation, AParametres, AAutorisations);
    } catch (...) {
        if (transaction) transaction->Terminer(false);
        throw;
    }
    if (transaction) transaction->Terminer(true);
    return resultat;
}

// --- TServiceInvocable ---

void TServiceInvocable::AfterConstruction()
{
    TObjetInterfacable::AfterConstruction();
    DeclarerProxies();
}

void TServiceInvocable::AjouterProxy(IProxyServiceInvocable* AProxy)
{
    AProxy->SetImplementation(static_cast<IInterface*>(static_cast<TObjetInterfacable*>(this)));
    FListeProxies->AjouterProxy(AProxy);
}

namespace {
// A peer's proxies may be the first thing a process reads.
const TDeclarationsDemarrage GDeclarationsInvocation(&DeclarerClassesInvocation);
} // namespace

void DeclarerClassesInvocation()
{
    TProxyGeneriqueServiceInvocable::DeclarerMetaInfoClasse();
    TSerialisateurParametreFlottant::DeclarerMetaInfoClasse();
    TSerialisateurParametreInterface::DeclarerMetaInfoClasse();
    TSerialisateurParametreObject::DeclarerMetaInfoClasse();
    TSerialisateurParametreRaw::DeclarerMetaInfoClasse();
    TSerialisateurParametreRecord::DeclarerMetaInfoClasse();
    TSerialisateurParametreString::DeclarerMetaInfoClasse();
    TSerialisateurParametreTableauDynamique::DeclarerMetaInfoClasse();
    TSerialisateurParametreTableauOuvert::DeclarerMetaInfoClasse();
    TSerialisateurParametreTableauTailleFixe::DeclarerMetaInfoClasse();
    TSerialisateurParametreTickCountRel::DeclarerMetaInfoClasse();
}
