// Arbitrary bytes read as a saved import format (a TLV property tree) and applied to the dry run
// of a directory import: its "GENERAL" node, then its per-table queries. Whatever is read is
// saved again and read back to the same settings.
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "core/Stream.h"
#include "serialisation/SauvegardeurTLV.h"
#include <QDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct TReglages
{
    QString Url, Racine, Login, Pwd, Filtre;
    QStringList Classes;
    bool Anonyme, Memo;
    TypeChiffrementLDAP Chiffrement;
    bool operator==(const TReglages&) const = default;
};

TReglages Reglages(TViewImportSimulationLDAP& AVue)
{
    const TViewSourceImportLDAP* s = AVue.ViewSourceLDAP();
    return {s->URLServeur(), s->Racine(), EnClairSiLisible(s->Login()), EnClairSiLisible(s->Pwd()), s->Filtre(),
            s->ClasseObjet(), s->CnxAnonyme(), s->MemoPwd(), s->Chiffrement()};
}

TProprietes General(const TProprietes& AArbre)
{
    try {
        const TProprietes::TypeValeurProp v = AArbre.GetAvecException(QStringLiteral("GENERAL"));
        if (v.TypeProp == TProprietes::TypeTypeProp::tvProprietes) return v.VProprietes;
    } catch (const std::exception&) {
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // the cipher's key file goes to a folder of the run's own
    const QString dossier = QDir::tempPath() + QStringLiteral("/fuzz_options_ldap");
    QDir().mkpath(dossier);
    qputenv("XDG_CONFIG_HOME", dossier.toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    TProprietes arbre;
    try {
        TBytesStream flux(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
        TSauvegardeurTLV::LireTLV(arbre, &flux);
    } catch (const std::exception&) {
        // a damaged file keeps what was read before the damage
    }
    const QString table = QStringLiteral("Users");
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> vue(NewObject<TViewImportSimulationLDAP>());
    vue->LireOptions(General(arbre));
    vue->LireOptionsTable(arbre, table);
    const TReglages lus = Reglages(*vue);

    TProprietes general = General(arbre);
    vue->EcrireOptions(general);
    arbre.Affecter(QStringLiteral("GENERAL"), general);
    vue->EcrireOptionsTable(arbre, table);
    std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter> relue(NewObject<TViewImportSimulationLDAP>());
    relue->LireOptions(General(arbre));
    relue->LireOptionsTable(arbre, table);
    TReglages attendus = lus;
    if (!attendus.Memo) attendus.Pwd.clear();
    if (!(Reglages(*relue) == attendus)) std::abort();   // saved settings read back the same
    return 0;
}
