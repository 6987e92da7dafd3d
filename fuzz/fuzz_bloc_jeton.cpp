// Arbitrary bytes as the login-token block of an incoming call, read with the flags of the first
// four bytes: by a client's handler (a token memory, which must never change) and by a server's
// (over a sessions manager), whose transaction is then begun and ended. A bad input ends in an
// exception; nothing may crash or leak.
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "sessions/login/JetonsLogin.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class TSessionsFuzz : public TGestionSessionsUtilisateursEssai
{
    VW_CLASS(TSessionsFuzz, TGestionSessionsUtilisateursEssai)
public:
    RefPtr<ISessionUtilisateur> ActiverSession(const TGUID& AId, bool) override
    {
        // one token in two names no session
        if (AId.D1 & 1) throw Exception(QStringLiteral("Erreur. Session utilisateur invalide"));
        Courante = AId;
        return RefPtr<ISessionUtilisateur>(NewObject<TSessionUtilisateurEssai>());
    }
    TypeContexteSessionCourante GetContexteSessionCourante() override { return {Courante, 0}; }
    void RestaurerContexteSessionCourante(const TypeContexteSessionCourante& AContexte) override { Courante = AContexte.IdSession; }
    TGUID Courante;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    uint32_t autorisations = 0;
    if (ATaille >= 4) std::memcpy(&autorisations, AData, 4);
    const size_t debut = ATaille >= 4 ? 4 : ATaille;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + debut, qsizetype(ATaille - debut));

    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    const TGUID mien = TGUID::FromString(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    memoire->Memoriser(mien);
    const RefPtr<TSessionsFuzz> sessions(NewObject<TSessionsFuzz>());
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> client(NewObject<TGestionDonneesAnnexesJetonsLogin>(memoire.Get(), nullptr));
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> serveur(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, sessions.Get()));
    try {
        TBytesStream flux(octets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        if (client->LireDonneesAnnexes(&f, autorisations)) __builtin_trap();
    } catch (const std::exception&) {
    }
    if (!(memoire->GetJeton() == mien)) __builtin_trap();
    try {
        TBytesStream flux(octets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        if (const RefPtr<ITransactionBackendServices> t = serveur->LireDonneesAnnexes(&f, autorisations)) {
            t->Debuter(nullptr);
            t->Terminer(true);
        }
    } catch (const std::exception&) {
    }
    if (!sessions->Courante.EstNul()) __builtin_trap();
    return 0;
}
