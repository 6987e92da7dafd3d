#include "serialisation/SauvegardeurTLV.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <QtEndian>
#include <algorithm>

VW_RESOURCESTRING(SNomVideEcriture, "EcrireTLV : écriture d'une propriété de nom vide");
VW_RESOURCESTRING(STagInconnuEcriture, "Tag de type %d inconnu dans EcrireTLV");
VW_RESOURCESTRING(SHeaderNonRespecte, "Header \"%s\" non respecté, trouvé $%s");
VW_RESOURCESTRING(SCorruptionNombre, "Corruption : header indique %d propriétés");
VW_RESOURCESTRING(SCorruptionNomVide, "Corruption : nom de propriété vide");
VW_RESOURCESTRING(SCorruptionTaille, "Corruption : taille de propriété vide");
VW_RESOURCESTRING(SCorruptionProfondeur, "Corruption : propriétés imbriquées sur plus de %d niveaux");
VW_RESOURCESTRING_EXTERNE(SErreurLectureDuFlux);

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

namespace {

const QByteArray Entete = QByteArrayLiteral("TLVtlv");

// The fewest bytes a property takes: name length, a one-byte name, the tag, then a value
// length or a nested block's header and count.
constexpr int64_t TailleMinimalePropriete = 4 + 1 + 1 + 4;

// Reads that the data cannot satisfy are refused before anything is allocated; a stream that
// cannot tell what remains is read in slices, so a lying length costs no more than the data.
constexpr int32_t Tranche = 1 << 20;

[[noreturn]] void ErreurLecture()
{
    throw EReadError(LoadResString(SErreurLectureDuFlux));
}

// The size a fixed-size tag's value must have; 0 for the others.
int32_t TailleFixe(uint8_t ATag)
{
    switch (TypeTypeProp(ATag)) {
    case TypeTypeProp::tvInteger:
    case TypeTypeProp::tvCardinal: return 4;
    case TypeTypeProp::tvBoolean: return 1;
    case TypeTypeProp::tvInt64:
    case TypeTypeProp::tvDouble:
    case TypeTypeProp::tvTDateTime: return 8;
    case TypeTypeProp::tvSet: return TProprietes::TailleSet;
    default: return 0;
    }
}

TypeValeurProp ValeurFixe(TypeTypeProp ATag, const QByteArray& AOctets)
{
    TypeValeurProp v;
    v.TypeProp = ATag;
    switch (ATag) {
    case TypeTypeProp::tvInteger: v.VInteger = qFromLittleEndian<int32_t>(AOctets.constData()); break;
    case TypeTypeProp::tvCardinal: v.VCardinal = qFromLittleEndian<uint32_t>(AOctets.constData()); break;
    case TypeTypeProp::tvBoolean: v.VBoolean = AOctets[0] != 0; break;
    case TypeTypeProp::tvInt64: v.VInt64 = qFromLittleEndian<int64_t>(AOctets.constData()); break;
    case TypeTypeProp::tvDouble: v.VDouble = qFromLittleEndian<double>(AOctets.constData()); break;
    case TypeTypeProp::tvTDateTime: v.VTDateTime = qFromLittleEndian<double>(AOctets.constData()); break;
    case TypeTypeProp::tvSet: std::copy_n(AOctets.constData(), TProprietes::TailleSet, v.VSet.begin()); break;
    default: break;
    }
    return v;
}

} // namespace

int32_t TSauvegardeurTLV::LireEntier()
{
    char o[4];
    FSTream->ReadBuffer(o, 4);
    return qFromLittleEndian<int32_t>(o);
}

QByteArray TSauvegardeurTLV::LireOctets(int32_t ANombre)
{
    const int64_t restant = FSTream->Restant();
    if (restant >= 0 && ANombre > restant) ErreurLecture();
    QByteArray r;
    while (r.size() < ANombre) {
        const qsizetype deja = r.size();
        const qsizetype n = restant >= 0 ? ANombre : std::min<qsizetype>(ANombre - deja, Tranche);
        r.resize(deja + n);
        FSTream->ReadBuffer(r.data() + deja, n);
    }
    return r;
}

void TSauvegardeurTLV::Sauter(int32_t ANombre)
{
    const int64_t restant = FSTream->Restant();
    if (restant < 0) {
        LireOctets(ANombre);
        return;
    }
    if (ANombre > restant) ErreurLecture();
    FSTream->Seek(ANombre, TSeekOrigin::soCurrent);
}

int32_t TSauvegardeurTLV::LireBloc(TProprietes& AProps, int32_t AProfondeur)
{
    if (AProfondeur > ProfondeurMax)
        throw EExceptionSauvegardeurTLV(Format(LoadResString(SCorruptionProfondeur), ProfondeurMax));
    char entete[6];
    FSTream->ReadBuffer(entete, 6);
    const QByteArray lu(entete, 6);
    if (lu != Entete)
        throw EExceptionSauvegardeurTLV(Format(LoadResString(SHeaderNonRespecte), QString::fromLatin1(Entete),
                                               QString::fromLatin1(lu.toHex().toUpper())));
    const int32_t nombre = LireEntier();
    const int64_t restant = FSTream->Restant();
    if (nombre < 0 || (restant >= 0 && nombre > restant / TailleMinimalePropriete))
        throw EExceptionSauvegardeurTLV(Format(LoadResString(SCorruptionNombre), nombre));

    int32_t ignorees = 0;
    TProprietes::TChargeur chargeur(AProps);
    try {
        for (int32_t i = 0; i < nombre; ++i) {
            const int32_t longueurNom = LireEntier();
            if (longueurNom <= 0) throw EExceptionSauvegardeurTLV(LoadResString(SCorruptionNomVide));
            const QString nom = QString::fromUtf8(LireOctets(longueurNom));
            // a dotted name makes nested trees of its own
            const int32_t niveau = AProfondeur + int32_t(nom.count(QLatin1Char('.')));
            if (niveau > ProfondeurMax)
                throw EExceptionSauvegardeurTLV(Format(LoadResString(SCorruptionProfondeur), ProfondeurMax));
            uint8_t tag = 0;
            FSTream->ReadBuffer(&tag, 1);

            if (TypeTypeProp(tag) == TypeTypeProp::tvProprietes) {
                TProprietes fils;
                ignorees += LireBloc(fils, niveau + 1);
                chargeur.Ajouter(nom, std::move(fils));
                continue;
            }
            const int32_t taille = LireEntier();
            if (taille < 0) throw EExceptionSauvegardeurTLV(LoadResString(SCorruptionTaille));
            TypeValeurProp valeur;
            if (const int32_t attendue = TailleFixe(tag)) {
                if (taille != attendue) {   // another version's layout: left aside, not counted
                    Sauter(taille);
                    continue;
                }
                valeur = ValeurFixe(TypeTypeProp(tag), LireOctets(taille));
            } else if (TypeTypeProp(tag) == TypeTypeProp::tvString) {
                valeur.TypeProp = TypeTypeProp::tvString;
                valeur.VString = LireOctets(taille);
            } else if (TypeTypeProp(tag) == TypeTypeProp::tvBlob) {
                valeur.TypeProp = TypeTypeProp::tvBlob;
                valeur.VBuffer = LireOctets(taille);
            } else {
                Sauter(taille);
                ++ignorees;
                continue;
            }
            chargeur.Ajouter(nom, std::move(valeur));
        }
    } catch (...) {
        // what was read before the fault stays, as when each entry was added in turn
        chargeur.Terminer();
        throw;
    }
    chargeur.Terminer();
    return ignorees;
}

int32_t TSauvegardeurTLV::Lire(TProprietes& AProps)
{
    AProps.Vider();
    return LireBloc(AProps, 1);
}

void TSauvegardeurTLV::EcrireEntier(int32_t AValeur)
{
    char o[4];
    qToLittleEndian(AValeur, o);
    FSTream->WriteBuffer(o, 4);
}

void TSauvegardeurTLV::Ecrire(const TProprietes& AProps)
{
    FSTream->WriteBuffer(Entete.constData(), Entete.size());
    const int32_t nombre = AProps.NbProprietes();
    EcrireEntier(nombre);
    for (int32_t i = 0; i < nombre; ++i) {
        QString nom;
        TypeValeurProp v;
        AProps.GetPropNumero(i, nom, v);
        const QByteArray nomUtf8 = nom.toUtf8();
        if (nomUtf8.isEmpty()) throw EExceptionSauvegardeurTLV(LoadResString(SNomVideEcriture));
        EcrireEntier(int32_t(nomUtf8.size()));
        FSTream->WriteBuffer(nomUtf8.constData(), nomUtf8.size());
        const uint8_t tag = uint8_t(v.TypeProp);
        FSTream->WriteBuffer(&tag, 1);

        auto ecrireValeur = [this](const void* AOctets, int32_t ATaille) {
            EcrireEntier(ATaille);
            FSTream->WriteBuffer(AOctets, ATaille);
        };
        char o[8];
        switch (v.TypeProp) {
        case TypeTypeProp::tvInteger:
        case TypeTypeProp::tvCardinal:
            qToLittleEndian(v.VCardinal, o);
            ecrireValeur(o, 4);
            break;
        case TypeTypeProp::tvInt64:
            qToLittleEndian(v.VInt64, o);
            ecrireValeur(o, 8);
            break;
        case TypeTypeProp::tvDouble:
        case TypeTypeProp::tvTDateTime:
            qToLittleEndian(v.VDouble, o);
            ecrireValeur(o, 8);
            break;
        case TypeTypeProp::tvString: ecrireValeur(v.VString.constData(), int32_t(v.VString.size())); break;
        case TypeTypeProp::tvBoolean: {
            const uint8_t b = v.VBoolean ? 1 : 0;
            ecrireValeur(&b, 1);
            break;
        }
        case TypeTypeProp::tvProprietes: Ecrire(v.VProprietes); break;
        case TypeTypeProp::tvSet: ecrireValeur(v.VSet.data(), TProprietes::TailleSet); break;
        case TypeTypeProp::tvBlob: ecrireValeur(v.VBuffer.constData(), v.VTaille()); break;
        default: throw EExceptionSauvegardeurTLV(Format(LoadResString(STagInconnuEcriture), int32_t(tag)));
        }
    }
}

void TSauvegardeurTLV::Rewind()
{
    FSTream->SetPosition(0);
}

void TSauvegardeurTLV::EcrireTLV(const TProprietes& AProps, TStream* AStream)
{
    TSauvegardeurTLV(AStream).Ecrire(AProps);
}

int32_t TSauvegardeurTLV::LireTLV(TProprietes& AProps, TStream* AStream)
{
    return TSauvegardeurTLV(AStream).Lire(AProps);
}
