// Arbitrary lines as a directory's answers to the directory source: "oc:" and "at:" lines the
// subschema entry's objectClasses and attributeTypes values, "cl:" the classes asked for, and
// "<attribute>=<value>" an entry's values (booleans, integers, GeneralizedTime and UTCTime by
// the attribute's syntax). The schema is read, the columns of the classes chosen, every chosen
// column and every value given its text. Nothing may crash, leak or hang.
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include <cstddef>
#include <cstdint>

// libldap's schema parser leaks a few bytes on some malformed definitions whatever its flags;
// ours frees what it is given, so only the parser's own allocations are let pass here.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:ber_memalloc_x\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // one source per process: reading a schema replaces the previous one
    static TSourceImportLDAP* const source =
        new TSourceImportLDAP(QString(), QString(), QStringLiteral("LDAP://127.0.0.1:1"), QString(), QString());
    if (ATaille > 256 * 1024) return 0;
    QList<QByteArray> classes, types, valeurs;
    QStringList demandees;
    for (const QByteArray& ligne : QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)).split('\n')) {
        if (ligne.startsWith("oc:")) classes.append(ligne.mid(3));
        else if (ligne.startsWith("at:")) types.append(ligne.mid(3));
        else if (ligne.startsWith("cl:")) demandees.append(QString::fromUtf8(ligne.mid(3)));
        else valeurs.append(ligne);
    }
    source->ChargerSchema(classes, types);
    try {
        source->ChoisirChampsDesClasses(demandees);
    } catch (const EErreurRechercheLDAP&) {
        // a class the schema does not know: refused
    }
    for (const QByteArray& v : valeurs) {
        const qsizetype egal = v.indexOf('=');
        if (egal < 0) continue;
        const QByteArray valeur = v.mid(egal + 1);
        const QString attribut = QString::fromUtf8(v.left(egal));
        (void)source->TexteValeurAttribut(valeur, attribut);
        // a few columns each, or values times columns would bound the time, not the code
        for (const QString& c : source->GetListeChamps().mid(0, 8)) (void)source->TexteValeurAttribut(valeur, c);
    }
    return 0;
}
