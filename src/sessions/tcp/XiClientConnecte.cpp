#include "sessions/tcp/XiClientConnecte.h"
#include <cstring>
#include <functional>

namespace {

using T = TypeClientIP;

template <typename V>
int32_t Signe(const V& A, const V& B)
{
    return (B < A) - (A < B);
}

int32_t Ident(int32_t A, int32_t B)
{
    return Signe(uint32_t(A), uint32_t(B));
}

// A first key, then the connection when the index orders rows (a key search stops at level 1).
TComparateurContenu_ AvecConnexion(std::function<int32_t(const T&, const T&)> ACle)
{
    return [ACle](const void* APtrA, const void* APtrB, int32_t ANiveau) -> int32_t {
        const T& a = *static_cast<const T*>(APtrA);
        const T& b = *static_cast<const T*>(APtrB);
        const int32_t r = ACle(a, b);
        if (r || ANiveau == 1) return r;
        return Ident(a.IdentConnexion, b.IdentConnexion);
    };
}

} // namespace

TXiClientConnecte::TXiClientConnecte()
{
    const auto creer = [this](bool AUnique, TComparateurContenu_ AComparaison) {
        return NewObject<TIndexComparaison<T>>(this, std::move(AComparaison), QList<TInfoChamp*>(), ModeIndexation(AUnique),
                                               std::unique_ptr<TObject>(), std::unique_ptr<TComparateurChamps>());
    };
    FParConnexion = creer(true, [](const void* A, const void* B, int32_t) {
        return Ident(static_cast<const T*>(A)->IdentConnexion, static_cast<const T*>(B)->IdentConnexion);
    });
    FParSocket = creer(false, AvecConnexion([](const T& a, const T& b) {
        return Signe(reinterpret_cast<uintptr_t>(a.SocketClient), reinterpret_cast<uintptr_t>(b.SocketClient));
    }));
    FParRelais = creer(false, [](const void* A, const void* B, int32_t) {
        return Ident(static_cast<const T*>(A)->IdentConnexionServeur, static_cast<const T*>(B)->IdentConnexionServeur);
    });
    FParParent = creer(false, AvecConnexion([](const T& a, const T& b) { return Ident(a.IdentConnexionParent, b.IdentConnexionParent); }));
    FParAdresse = creer(false, [](const void* A, const void* B, int32_t) {
        const int r = std::memcmp(&static_cast<const T*>(A)->Adresse, &static_cast<const T*>(B)->Adresse, sizeof(TypeAdresseWinsockIpv4));
        return int32_t((r > 0) - (r < 0));
    });
}

bool TXiClientConnecte::Trouver(TIndexComparaison<TypeClientIP>* AIndex, const TypeClientIP& ACle, uint32_t& ANumero,
                                TypeClientIP& AClient)
{
    ANumero = AIndex->Chercher(ACle, 1);
    if (ANumero == 0 || !TryGetArticle(ANumero, AClient)) {
        ANumero = 0;
        AClient = TypeClientIP();
        return false;
    }
    return true;
}

bool TXiClientConnecte::TrouverParIdent(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient)
{
    TypeClientIP cle;
    cle.IdentConnexion = AIdent;
    return Trouver(FParConnexion, cle, ANumero, AClient);
}

bool TXiClientConnecte::TrouverParSocket(QTcpSocket* ASocket, uint32_t& ANumero, TypeClientIP& AClient)
{
    TypeClientIP cle;
    cle.SocketClient = ASocket;
    return Trouver(FParSocket, cle, ANumero, AClient);
}

bool TXiClientConnecte::TrouverParRelais(int32_t AIdentConnexionServeur, uint32_t& ANumero, TypeClientIP& AClient)
{
    TypeClientIP cle;
    cle.IdentConnexionServeur = AIdentConnexionServeur;
    return Trouver(FParRelais, cle, ANumero, AClient);
}

QList<uint32_t> TXiClientConnecte::NumerosEnfants(int32_t AIdentParent)
{
    TypeClientIP cle;
    cle.IdentConnexionParent = AIdentParent;
    QList<uint32_t> r;
    for (const uint32_t n : FParParent->GetNumeros(cle, 1)) {
        TypeClientIP c;
        if (TryGetArticle(n, c) && c.IdentConnexion != AIdentParent) r.push_back(n);
    }
    return r;
}
