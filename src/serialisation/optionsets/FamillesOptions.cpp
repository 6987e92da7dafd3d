#include "serialisation/optionsets/FamillesOptions.h"

TOptionsWrapperTest::TOptionsWrapperTest()
{
    FNomOptions = QStringLiteral("OptionsTest");
}

void TOptionsWrapperTest::BindOptions(TypeModeLiaison AMode)
{
    static const TValeurs d;
    TValeurs& v = FValeurs;
    Bind(QStringLiteral("NotreBool"), v.NotreBool, d.NotreBool, QStringLiteral("ce que fait ce booleen"), AMode);
    Bind(QStringLiteral("NotreInt"), v.NotreInt, d.NotreInt, QStringLiteral("une valeur entière"), AMode);
    if (AMode == TypeModeLiaison::mlInitWrapper) AddSubTree(QStringLiteral("MesOptions"));
    Bind(QStringLiteral("MesOptions.MaChaine"), v.MaChaine, d.MaChaine, QStringLiteral("chaine pour test"), AMode);
    BindEnum(QStringLiteral("MesOptions.MonEnum"), reinterpret_cast<uint8_t&>(v.MonEnum),
             reinterpret_cast<const uint8_t&>(d.MonEnum), QStringLiteral("enum pour test"), TypeInfo<TypeEnumOptionsTest>(), AMode);
    BindSet(QStringLiteral("MesOptions.MesSemaines"), &v.MesSemaines, &d.MesSemaines, 8, QStringLiteral("des semaines"),
            nullptr, AMode);
    Bind(QStringLiteral("MesOptions.UnCardinal"), v.UnCardinal, d.UnCardinal, QStringLiteral("un cardinal"), AMode);
    Bind(QStringLiteral("MesOptions.UnInt64"), v.UnInt64, d.UnInt64, QStringLiteral("un Int64"), AMode);
    Bind(QStringLiteral("MesOptions.UnDouble"), v.UnDouble, d.UnDouble, QStringLiteral("un Double"), AMode);
    if (AMode == TypeModeLiaison::mlInitWrapper) AddSubTree(QStringLiteral("TesOptions"));
    BindSet(QStringLiteral("TesOptions.TonSetOfType"), v.TonSetOfType.Octets(), d.TonSetOfType.Octets(),
            EnumSet<TypeEnumOptionsTest>::TailleStockage, QStringLiteral("set of typé"), TypeInfo<EnumSet<TypeEnumOptionsTest>>(), AMode);
    BindSet(QStringLiteral("TesOptions.TonSetOfNonType"), &v.TonSetOfNonType, &d.TonSetOfNonType, 4,
            QStringLiteral("set of non typé"), nullptr, AMode);
    BindTDateTime(QStringLiteral("TesOptions.UneDate"), v.UneDate, d.UneDate, QStringLiteral("une date"), AMode);
}

void TOptionsWrapperDebug::ChargerAuDemarrage()
{
    InitialiserOptionsDebug(GOptionsLibrairies.debug);
    inherited::ChargerAuDemarrage();
}

void DeclarerFamillesOptions()
{
    TOptionsWrapper::Declarer<TOptionsWrapperLibrairies>();
    TOptionsWrapper::Declarer<TOptionsWrapperAdminServeur>();
    TOptionsWrapper::Declarer<TOptionsWrapperCommunProduits>();
    TOptionsWrapper::Declarer<TOptionsWrapperCommunProduitsFichiersInternet>();
    TOptionsWrapper::Declarer<TOptionsWrapperDebug>();
    TOptionsWrapper::InstallerChargementAuDemarrage();
}
