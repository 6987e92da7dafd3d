#pragma once
// The option-set families: each binds its option record, either the process-wide record the
// program runs with or ("AS") a record of its own that receives a server's values.
#include "serialisation/options/OptionsLibrairies.h"
#include "serialisation/optionsets/OptionsAdminServeur.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/optionsets/OptionsCommunProduitsFichiersInternet.h"
#include "serialisation/optionsets/OptionsDebug.h"
#include "serialisation/optionsets/OptionsWrapperRTTI.h"

class TOptionsWrapperLibrairies : public TOptionsWrapperRTTI<TypeOptionsLibrairies>
{
    VW_CLASS(TOptionsWrapperLibrairies, TOptionsWrapper)
public:
    TOptionsWrapperLibrairies() : inherited(&GOptionsLibrairies, OptionsLibrairiesParDefaut) {}
};

class TOptionsWrapperLibrairiesAS : public TOptionsWrapperRTTI<TypeOptionsLibrairies>
{
    VW_CLASS(TOptionsWrapperLibrairiesAS, TOptionsWrapper)
public:
    TOptionsWrapperLibrairiesAS() : inherited(&FOptionsLibrairies, OptionsLibrairiesParDefaut) {}
    TypeOptionsLibrairies FOptionsLibrairies{};
};

class TOptionsWrapperAdminServeur : public TOptionsWrapperRTTI<TypeOptionsAdminServeur>
{
    VW_CLASS(TOptionsWrapperAdminServeur, TOptionsWrapper)
public:
    TOptionsWrapperAdminServeur() : inherited(&GOptionsAdminServeur, OptionsAdminServeurParDefaut) {}
};

class TOptionsWrapperCommunProduits : public TOptionsWrapperRTTI<TypeOptionsCommunProduits>
{
    VW_CLASS(TOptionsWrapperCommunProduits, TOptionsWrapper)
public:
    TOptionsWrapperCommunProduits() : inherited(&GOptionsCommunProduits, OptionsCommunProduitsParDefaut) {}
};

class TOptionsWrapperCommunProduitsAS : public TOptionsWrapperRTTI<TypeOptionsCommunProduits>
{
    VW_CLASS(TOptionsWrapperCommunProduitsAS, TOptionsWrapper)
public:
    TOptionsWrapperCommunProduitsAS() : inherited(&FOptionsCommunProduit, OptionsCommunProduitsParDefaut) {}
    TypeOptionsCommunProduits FOptionsCommunProduit{};
};

class TOptionsWrapperCommunProduitsFichiersInternet : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet>
{
    VW_CLASS(TOptionsWrapperCommunProduitsFichiersInternet, TOptionsWrapper)
public:
    TOptionsWrapperCommunProduitsFichiersInternet()
        : inherited(&GOptionsCommunProduitsFichiersInternet, OptionsCommunProduitsFichiersInternetParDefaut) {}
};

class TOptionsWrapperCommunProduitsFichiersInternetAS : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet>
{
    VW_CLASS(TOptionsWrapperCommunProduitsFichiersInternetAS, TOptionsWrapper)
public:
    TOptionsWrapperCommunProduitsFichiersInternetAS() : inherited(&FOptions, OptionsCommunProduitsFichiersInternetParDefaut) {}
    TypeOptionsCommunProduitsFichiersInternet FOptions{};
};

class TOptionsWrapperDebug : public TOptionsWrapperRTTI<TypeOptionsDebug>
{
    VW_CLASS(TOptionsWrapperDebug, TOptionsWrapper)
public:
    TOptionsWrapperDebug() : inherited(&GOptionsDebug, OptionsDebugParDefaut) {}
    // The debug profile follows the library options' debug mode, read just before (their set
    // is declared first): the file's values then apply over it.
    void ChargerAuDemarrage() override;
};

class TOptionsWrapperDebugAS : public TOptionsWrapperRTTI<TypeOptionsDebug>
{
    VW_CLASS(TOptionsWrapperDebugAS, TOptionsWrapper)
public:
    TOptionsWrapperDebugAS() : inherited(&FOptions, OptionsDebugParDefaut) {}
    TypeOptionsDebug FOptions{};
};

VW_ENUM(TypeEnumOptionsTest, uint8_t, Un, Deux, Trois);

// An example of every type of option, bound by hand, for the options editor.
class TOptionsWrapperTest : public TOptionsWrapper
{
    VW_CLASS(TOptionsWrapperTest, TOptionsWrapper)
public:
    struct TValeurs
    {
        bool NotreBool = false;
        int32_t NotreInt = 3;
        QString MaChaine = QStringLiteral("Yep");
        TypeEnumOptionsTest MonEnum = TypeEnumOptionsTest::Deux;
        uint64_t MesSemaines = 0;   // an untyped set of 8 bytes
        uint32_t UnCardinal = 1500;
        int64_t UnInt64 = 99999999999;
        double UnDouble = 3.14159265358979323846;
        EnumSet<TypeEnumOptionsTest> TonSetOfType;
        uint32_t TonSetOfNonType = 0;   // an untyped set of 4 bytes
        TDateTime UneDate = 0;
    };

    TOptionsWrapperTest();
    void BindOptions(TypeModeLiaison AMode) override;

    TValeurs FValeurs;
};

// At start-up: the families that load their files, in that order, and the loader chained into
// the application's initialisation hook.
void DeclarerFamillesOptions();
