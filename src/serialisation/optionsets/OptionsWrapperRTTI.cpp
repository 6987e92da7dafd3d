/*
 * Turns the declaration of an option record into a flat list of options, then uses that list to
 * tie record fields to an option set. The walk gives each option a dotted path and a byte offset
 * from the start of the outermost record, and binding adds those offsets to the addresses of the
 * values and of the defaults. The list is therefore valid only for records of the type that was
 * walked. Secret options stay in the list but leave the binding loop, and a separate reader fills
 * them from the user's settings.
 */
#include "serialisation/optionsets/OptionsWrapperRTTI.h"
#include "core/TailleEnsemble.h"
#include "core/system/Registre.h"

namespace {

// Recursive and depth first: options are appended in declaration order, a record's own entry
// before those of its fields. With a null ADeclaration nothing is listed at this level or below.
void Parcourir(const TDescriptionRecord& ARecord, const TDeclarationOptions* ADeclaration, const QString& APrefixe,
               int32_t AOffset, QList<TypeInfoOpt>& AOpts)
{
    for (const TDescriptionChamp& champ : ARecord.Champs) {
        if (!champ.Type || !champ.Type->Info) continue;
        const TTypeInfo* type = champ.Type->Info;
        int32_t taille = champ.Type->Taille;
        if (type->Kind == TTypeKind::tkSet && type->CompType)
            taille = TailleEnsembleEnOctets(int32_t(type->CompType->MinValue), int32_t(type->CompType->MaxValue), true);
        const QString nom = APrefixe + QString::fromUtf8(champ.Nom);
        // Offsets add up through the nesting: a field at 8 in a record at 16 gets 24.
        const int32_t offset = AOffset + champ.Offset;
        const TAttributsChampOption* attributs = ADeclaration ? ADeclaration->Champ(champ.Nom) : nullptr;
        if (attributs) {
            const TypeGenreOption genre = attributs->Porte<DeclOptionDeTest>() ? TypeGenreOption::goTest : TypeGenreOption::goStandard;
            const bool secrete = attributs->Porte<DeclOptionSecrete>();
            // One entry per DeclOption; a field with other attributes but no DeclOption is not
            // listed.
            for (const TAttributOption& a : attributs->Attributs)
                if (const DeclOption* option = std::get_if<DeclOption>(&a))
                    AOpts.append({nom, option->FDescription, offset, taille, type, genre, secrete});
        }
        // A nested record is walked whether it is an option or not.
        if (champ.Type->Record)
            Parcourir(*champ.Type->Record, attributs && attributs->SousRecord ? attributs->SousRecord() : nullptr,
                      nom + QLatin1Char('.'), offset, AOpts);
    }
}

// No check of type or alignment here: the caller must have matched the field's type to V first.
template <typename V>
V& A(void* ABase, int32_t AOffset)
{
    return *reinterpret_cast<V*>(static_cast<char*>(ABase) + AOffset);
}

template <typename V>
const V& A(const void* ABase, int32_t AOffset)
{
    return *reinterpret_cast<const V*>(static_cast<const char*>(ABase) + AOffset);
}

} // namespace

QList<TypeInfoOpt> DetailOptions::ParcourirOptions(const TDeclarationOptions& ADeclaration)
{
    QList<TypeInfoOpt> r;
    Parcourir(*ADeclaration.Record, &ADeclaration, QString(), 0, r);
    return r;
}

void DetailOptions::LierOptions(TOptionsWrapper& AJeu, const QList<TypeInfoOpt>& AOpts, void* AValeurs,
                                const void* ADefauts, TypeModeLiaison AMode)
{
    for (const TypeInfoOpt& o : AOpts) {
        // Skipped in both modes, so a secret never enters the trees and validation never writes
        // over it.
        if (o.Secrete) continue;
        const int32_t d = o.Offset;
        // The type information selects the branch and so the V used to read memory; a type that
        // fits no branch stays unbound.
        if (o.TypeInf == TypeInfo<bool>()) AJeu.Bind(o.Name, A<bool>(AValeurs, d), A<bool>(ADefauts, d), o.Descr, AMode, o.Genre);
        else if (o.TypeInf == TypeInfo<uint32_t>())
            AJeu.Bind(o.Name, A<uint32_t>(AValeurs, d), A<uint32_t>(ADefauts, d), o.Descr, AMode, o.Genre);
        else if (o.TypeInf == TypeInfo<int32_t>())
            AJeu.Bind(o.Name, A<int32_t>(AValeurs, d), A<int32_t>(ADefauts, d), o.Descr, AMode, o.Genre);
        else if (o.TypeInf == TypeInfo<QString>())
            AJeu.Bind(o.Name, A<QString>(AValeurs, d), A<QString>(ADefauts, d), o.Descr, AMode, o.Genre);
        else if (o.TypeInf->Kind == TTypeKind::tkEnumeration && o.Taille == 1)
            AJeu.BindEnum(o.Name, A<uint8_t>(AValeurs, d), A<uint8_t>(ADefauts, d), o.Descr, o.TypeInf, AMode, o.Genre);
        else if (o.TypeInf->Kind == TTypeKind::tkSet)
            AJeu.BindSet(o.Name, &A<uint8_t>(AValeurs, d), &A<uint8_t>(ADefauts, d), o.Taille, o.Descr, o.TypeInf, AMode, o.Genre);
        else if (o.TypeInf->Kind == TTypeKind::tkFloat && o.Taille == int32_t(sizeof(TDateTime)))
            AJeu.BindTDateTime(o.Name, A<TDateTime>(AValeurs, d), A<TDateTime>(ADefauts, d), o.Descr, AMode, o.Genre);
        else if (o.TypeInf == TypeInfo<int64_t>())
            AJeu.Bind(o.Name, A<int64_t>(AValeurs, d), A<int64_t>(ADefauts, d), o.Descr, AMode, o.Genre);
    }
}

QString DetailOptions::CleReglagesSecrets(const QString& ANomOptions)
{
    return QStringLiteral("Software\\Velloria Works\\Options\\") + ANomOptions;
}

// Overwrites the field even when the settings hold nothing, which leaves it empty. Only QString
// secrets are read.
void DetailOptions::LireSecrets(const QString& ANomOptions, const QList<TypeInfoOpt>& AOpts, void* AValeurs)
{
    ObjRegistre::TRegistre registre;
    for (const TypeInfoOpt& o : AOpts)
        if (o.Secrete && o.TypeInf == TypeInfo<QString>())
            A<QString>(AValeurs, o.Offset) = registre.LireUserClef(CleReglagesSecrets(ANomOptions), o.Name);
}
