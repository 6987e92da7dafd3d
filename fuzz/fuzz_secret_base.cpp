// Arbitrary bytes read as a product base stream holding a secret block: the marker searched,
// the block read, loaded, renewed in place and rewritten into another stream. The server's
// side is a stand-in that opens any client block into fixed ciphers.
#include "core/Exception.h"
#include "core/Stream.h"
#include "security/ChiffrementBase.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include <cstddef>
#include <cstdint>

namespace {

// Each method that hands out ciphers gives the same fixed pair whatever block it receives, so
// arbitrary bytes get past the asymmetric step and reach the code behind it.
class TGestionAsymFuzz : public TAvecInterfaces<TObjetInterfacable, IGestionChiffrementAsymSecretChiffrementSymetrique>
{
    VW_CLASS(TGestionAsymFuzz, TObjetInterfacable)
public:
    TGestionAsymFuzz() : inherited(true) {}
    void GetParametresRenouvellement(bool& A, int32_t& B) override { A = false, B = 0; }
    void GenererSecretChiffrementSymetrique(const TypeTableauTailleCles&, int32_t, TypeStrategieCertificatChiffrement,
                                            TypeEmpreinteSha1&, TypeTableauChiffreurs& C, QByteArray& ABloc, QByteArray&) override
    {
        C = Chiffreurs();
        ABloc = QByteArray(300, 'c');
    }
    // The size of the content alone decides the outcome, so a failure is reproducible and easy for
    // the fuzzer to reach: 256 bytes leave a remainder of 1 and throw, 300 leave 0 and open. The
    // fingerprint and the date are left as the caller passed them.
    void DechiffrerBlocClient(int32_t, const TypeEmpreinteSha256&, const QByteArray& AContenu, const TypeTableauTailleCles&,
                              int32_t, TypeEmpreinteSha1&, TDateTime&, TypeTableauChiffreurs& C) override
    {
        if (AContenu.size() % 3 == 1) throw ExceptionEchecChiffrement();
        C = Chiffreurs();
    }
    void DechiffrerBlocVOR(int32_t, const QByteArray&, const TypeTableauTailleCles&, int32_t, TypeTableauChiffreurs& C) override
    {
        C = Chiffreurs();
    }
    // Cutting at 200 bytes loses the rest of a longer block, which does no harm here because
    // DechiffrerBlocVOR ignores the bytes it is given.
    QByteArray ChiffrerBlocVORDureeLimitee(const QByteArray& A, const TypeTableauTailleCles&, int32_t, TDateTime) override
    {
        return A.left(200);
    }
    QByteArray ChiffrerBlocClient(TypeStrategieCertificatChiffrement, const QByteArray& A, const TypeTableauTailleCles&, int32_t,
                                  TypeEmpreinteSha1&) override
    {
        return A;
    }
    // Answering true for every fingerprint and strategy means that no caller can skip enciphering
    // again on the strength of this check.
    bool StrategieNecessiteRechiffrement(const TypeEmpreinteSha1&, TypeStrategieCertificatChiffrement) override { return true; }

private:
    // The two ciphers are built on the first call, then shared by all later inputs. Their order in
    // the array matters: the 16-byte key comes first, the 32-byte key second.
    static TypeTableauChiffreurs Chiffreurs()
    {
        static const RefPtr<IChiffreur> a = CreerChiffreurAESCBC(QByteArray(16, 'n'), QByteArray(16, 'v'));
        static const RefPtr<IChiffreur> b = CreerChiffreurAESCBC(QByteArray(32, 's'), QByteArray(16, 'v'));
        return {a, b};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    // Kept for the whole process, because the managers below receive it as a raw pointer and it
    // has to outlive them.
    static const RefPtr<TGestionAsymFuzz> asym(NewObject<TGestionAsymFuzz>());
    QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    // the selector may put the marker in front, so that the block's reading is reached
    if (AData[0] & 1) octets.prepend(ConstantesSecurite::CanaryChiffrement.ToBytes());
    // First pass: the manager is built from the input bytes. It has its own try so that a refusal,
    // the usual result for arbitrary bytes, still lets the second pass run on the same bytes.
    try {
        const RefPtr<TGestionSecretChiffrementSymetrique> g(NewObject<TGestionSecretChiffrementSymetrique>(
            asym.Get(), octets, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, nullptr));
    } catch (const std::exception&) {
    }
    // Second pass: this manager is built without the input, which then reaches it as a stream to
    // rewrite and update.
    try {
        const RefPtr<TGestionSecretChiffrementSymetrique> g(
            NewObject<TGestionSecretChiffrementSymetrique>(asym.Get(), TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
        TBytesStream flux(octets);
        TMemoryStream copie;
        // A failed rewrite must not prevent the update in place. Both work on the same flux, so
        // the update starts from whatever state the rewrite left it in.
        try {
            g->RecrireSecretDansFlux(flux, copie, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
        } catch (const std::exception&) {
        }
        // Bit 1 is independent of the marker bit: a selector of 2 passes 45000 with the raw bytes,
        // 3 passes it with the marker in front.
        g->MettreAJourSecretDansFlux(flux, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, (AData[0] & 2) ? 45000 : 0, true);
    } catch (const std::exception&) {
    }
    return 0;
}
