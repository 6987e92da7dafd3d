/*
 * Turns requests, answers, session keys, closing requests and route declarations into flat byte
 * blocks and back. The first four have a fixed head whose fields are read at known offsets, while
 * a declaration is streamed field by field through a binary formatter. A reader first proves that
 * the block's size agrees with what its head declares, and only then takes values from it.
 * Refusals go through three small throwing helpers, so a malformed block never yields a partly
 * filled result. Large parameters, annexes and payloads are handed on as views of the received
 * block.
 */
#include "communication/MessagesInterlocuteur.h"
#include "core/ResourceString.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/VueOctets.h"
#include <cstring>

VW_RESOURCESTRING(SRequeteFormatIncorrect, "La requête a un format incorrect.");
VW_RESOURCESTRING(SReponseFormatIncorrect, "La réponse a un format incorrect.");
VW_RESOURCESTRING(SInfoRoutageFormatIncorrect, "Les informations de routage ont un format incorrect");

namespace MessagesInterlocuteur {

namespace {

void Ajouter32(QByteArray& ABloc, int32_t AValeur)
{
    // Shifting is done on the unsigned value, so a negative number keeps its bit pattern: -1 gives
    // FF FF FF FF, and 3 gives 03 00 00 00.
    const uint32_t v = uint32_t(AValeur);
    const char octets[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    ABloc.append(octets, 4);
}

// Does no bounds check: the caller must already know that four bytes exist from APosition. Reading
// byte by byte also allows unaligned positions, such as the length at offset 1 of an answer.
int32_t Lire32(const QByteArray& ABloc, qsizetype APosition)
{
    const auto* p = reinterpret_cast<const uint8_t*>(ABloc.constData() + APosition);
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

TGUID LireGuid(const QByteArray& ABloc, qsizetype APosition)
{
    return TGUID::FromBytes(reinterpret_cast<const uint8_t*>(ABloc.constData() + APosition));
}

[[noreturn]] void RequeteIncorrecte()
{
    throw EExceptionSerialisable(LoadResString(SRequeteFormatIncorrect));
}

[[noreturn]] void ReponseIncorrecte()
{
    throw EExceptionSerialisable(LoadResString(SReponseFormatIncorrect));
}

// Has its own exception type, which lets LireDeclaration tell a refusal it raised itself from a
// failure inside the formatter.
[[noreturn]] void RoutageIncorrect()
{
    throw EExceptionMauvaisFormatInfoRoutage(LoadResString(SInfoRoutageFormatIncorrect));
}

// The declared length of the part that ends the block must be exactly what is left.
bool LongueurExacte(const QByteArray& ABloc, qsizetype AEntete, int64_t ALongueurs)
{
    // A length read from the wire is signed, so a negative one is refused here. With a 28-byte
    // head and a 33-byte block, only a declared total of 5 passes; 4 or 6 does not.
    return ALongueurs >= 0 && int64_t(ABloc.size()) - AEntete == ALongueurs;
}

} // namespace

QByteArray EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                         const QByteArray& ADonneesAnnexes)
{
    QByteArray bloc = AGuidService.ToBytes();
    // Room for the whole block is taken once, so the appends below need not reallocate while
    // copying large parameters.
    bloc.reserve(TailleEnteteRequete + AParametres.size() + ADonneesAnnexes.size());
    Ajouter32(bloc, AIndiceMethode);
    Ajouter32(bloc, int32_t(AParametres.size()));
    Ajouter32(bloc, int32_t(ADonneesAnnexes.size()));
    bloc.append(AParametres);
    bloc.append(ADonneesAnnexes);
    return bloc;
}

TypeBlocRequete LireRequete(const QByteArray& ABloc)
{
    // Must come before the two reads below: they touch bytes 20 to 27, which exist only once the
    // full 28-byte head is there.
    if (ABloc.size() < TailleEnteteRequete) RequeteIncorrecte();
    const int32_t p = Lire32(ABloc, 20);
    const int32_t a = Lire32(ABloc, 24);
    // each length alone may not be negative: -1 and +1 would otherwise add up
    if (p < 0 || a < 0 || !LongueurExacte(ABloc, TailleEnteteRequete, int64_t(p) + a)) RequeteIncorrecte();
    TypeBlocRequete r;
    r.GuidService = LireGuid(ABloc, 0);
    r.IndiceMethode = Lire32(ABloc, 16);
    // views of the block, as the answer's payload: a command flow of a few MB is not copied again
    r.Parametres = VueOctets(ABloc, TailleEnteteRequete, p);
    // The annexes start where the parameters end: with p = 2 and a = 3 they are the 3 bytes from
    // offset 30 of a 33-byte block.
    r.DonneesAnnexes = VueOctets(ABloc, TailleEnteteRequete + p, a);
    return r;
}

QByteArray EcrireReponse(uint8_t AStatut, QByteArray APayload)
{
    const auto n = uint32_t(APayload.size());
    const char entete[TailleEnteteReponse] = {char(AStatut), char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF),
                                              char((n >> 24) & 0xFF)};
    auto& d = APayload.data_ptr();
    // The head may be written before the payload only if nobody else shares the buffer and at
    // least 5 free bytes precede the data. A payload with no owned buffer has a null d_ptr and
    // takes the copying path.
    if (d.d_ptr() && APayload.isDetached() && d.freeSpaceAtBegin() >= TailleEnteteReponse) {
        // The start moves back by 5 and the size grows by 5, so the end of the data stays put. The
        // memcpy has to follow, since d.data() then points at the head's place.
        d.setBegin(d.data() - TailleEnteteReponse);
        d.size += TailleEnteteReponse;
        std::memcpy(d.data(), entete, TailleEnteteReponse);
        return APayload;
    }
    QByteArray bloc;
    bloc.reserve(TailleEnteteReponse + APayload.size() + ReserveFinMessage);
    bloc.append(entete, TailleEnteteReponse);
    bloc.append(APayload);
    return bloc;
}

TypeBlocReponse LireReponse(const QByteArray& ABloc)
{
    // The size test comes first so that the length at offset 1, just after the status byte, is
    // read only when it is present.
    if (ABloc.size() < TailleEnteteReponse || !LongueurExacte(ABloc, TailleEnteteReponse, Lire32(ABloc, 1)))
        ReponseIncorrecte();
    // the payload shares the block: an archive's answer is not copied once more
    return TypeBlocReponse{uint8_t(ABloc.at(0)), VueOctets(ABloc, TailleEnteteReponse, ABloc.size() - TailleEnteteReponse)};
}

QByteArray EcrireCleSession(const TGUID& AIdInterlocuteur, const QByteArray& ACle)
{
    QByteArray bloc = AIdInterlocuteur.ToBytes();
    Ajouter32(bloc, int32_t(ACle.size()));
    bloc.append(ACle);
    return bloc;
}

TypeBlocCleSession LireCleSession(const QByteArray& ABloc)
{
    if (ABloc.size() < TailleEnteteCleSession || !LongueurExacte(ABloc, TailleEnteteCleSession, Lire32(ABloc, 16)))
        ReponseIncorrecte();
    // Unlike a request's parts, the key is copied out with mid, so it does not depend on the
    // received block.
    return TypeBlocCleSession{LireGuid(ABloc, 0), ABloc.mid(TailleEnteteCleSession)};
}

QByteArray EcrireFermeture(const TGUID& AIdInterlocuteur)
{
    return AIdInterlocuteur.ToBytes();
}

TGUID LireFermeture(const QByteArray& ABloc)
{
    // There is no length field, so the size itself is the check: 15 and 17 bytes are both refused.
    if (ABloc.size() != TailleBlocFermeture) ReponseIncorrecte();
    return LireGuid(ABloc, 0);
}

QByteArray EcrireDeclaration(const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    // The field order from here on is the format itself and must match LireDeclaration step by
    // step. The version goes first so that a reader can refuse before interpreting anything else.
    f.EcrireInteger(VersionDeclaration);
    f.EcrireGUID(ADeclaration.IdInterlocuteurDeclarant);
    f.EcrireInteger(int32_t(ADeclaration.InfoConnectes.size()));
    for (const TypeInfoInterlocuteurConnectePortable& e : ADeclaration.InfoConnectes) {
        f.EcrireGUID(e.Identifiant);
        f.EcrireGUID(e.IdCible);
        f.EcrireGUID(e.IdInterlocuteurOrig);
        f.EcrireGUID(e.IdInterlocuteurDeclarant);
        f.EcrireInteger(e.Fonctions);
        // The field is written even without the attribute bit, as an empty array, so later fields
        // keep their order. Functions 0x300 contain 0x200 and send the document; 0x100 sends only
        // a zero length.
        f.EcrireBytes((e.Fonctions & AttributInformationApplication) ? e.Reserve : QByteArray());
        f.EcrireGUID(e.IdIsolation);
        f.EcrireInteger(int32_t(e.InfoItineraire.size()));
        for (const TypeInfoEtapeItineraire& etape : e.InfoItineraire) {
            f.EcrireString(etape.Nom);
            f.EcrireBoolean(etape.EstInterlocuteur);
            if (etape.EstInterlocuteur) f.EcrireGUID(etape.IDInterlocuteur);
        }
    }
    return flux.Bytes();
}

TypeInfoInterlocuteursConnectesPortableEtDeclarant LireDeclaration(const QByteArray& ABloc)
{
    // the smallest entry: four GUIDs, the functions, an empty reserve, the isolation, no step
    constexpr int32_t tailleMinEntree = 16 * 4 + 4 + 4 + 16 + 4;
    // An empty name still takes its 4-byte length, and the flag takes one byte; the GUID is
    // optional and so not counted.
    constexpr int32_t tailleMinEtape = 4 + 1;
    TBytesStream flux(ABloc);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    try {
        if (f.LireInteger() != VersionDeclaration) RoutageIncorrect();
        d.IdInterlocuteurDeclarant = f.LireGUID();
        const int32_t n = f.LireInteger();
        // Checked before reserve, so a forged count cannot cause a huge allocation. An entry takes
        // at least 92 bytes: a count of 1000 needs 92000, and is refused if fewer remain. The
        // product is computed in 64 bits so it cannot wrap.
        if (n < 0 || n > ABloc.size() || int64_t(n) * tailleMinEntree > flux.Restant()) RoutageIncorrect();
        d.InfoConnectes.reserve(n);
        for (int32_t i = 0; i < n; ++i) {
            TypeInfoInterlocuteurConnectePortable e;
            e.Identifiant = f.LireGUID();
            e.IdCible = f.LireGUID();
            e.IdInterlocuteurOrig = f.LireGUID();
            e.IdInterlocuteurDeclarant = f.LireGUID();
            e.Fonctions = f.LireInteger();
            // ignored, but the application's document of an interlocutor that announces one;
            // one byte past the longest tells its readers that it was too long
            const QByteArray reserve = f.LireBytes();
            // The bytes were read whatever the functions say, which keeps the stream aligned on
            // the isolation GUID. A document of 4196 bytes is cut to 4097, still visibly over the
            // 4096 limit.
            if (e.Fonctions & AttributInformationApplication) e.Reserve = reserve.left(TailleMaxDocumentApplication + 1);
            e.IdIsolation = f.LireGUID();
            const int32_t s = f.LireInteger();
            // Same guard as for the entries: 100000 steps need at least 500000 remaining bytes.
            if (s < 0 || int64_t(s) * tailleMinEtape > flux.Restant()) RoutageIncorrect();
            e.InfoItineraire.reserve(s);
            for (int32_t k = 0; k < s; ++k) {
                TypeInfoEtapeItineraire etape;
                etape.Nom = f.LireString();
                etape.EstInterlocuteur = f.LireBoolean();
                // Must follow the flag exactly as the writer does; reading a GUID for a plain step
                // would swallow the start of the next one.
                if (etape.EstInterlocuteur) etape.IDInterlocuteur = f.LireGUID();
                e.InfoItineraire.append(std::move(etape));
            }
            d.InfoConnectes.append(std::move(e));
        }
    } catch (const EExceptionMauvaisFormatInfoRoutage&) {
        throw;
    } catch (const Exception&) {
        // cut short: the same refusal as any other malformed declaration
        RoutageIncorrect();
    }
    return d;
}

} // namespace MessagesInterlocuteur
