#pragma once
// Option sets: a group of program variables (the fields of an option record) bound to a tree of
// current values and a tree of defaults, so that the options can be listed, shown, edited and
// reset one by one, saved to an XML file under a root "Options", read back at start-up and
// exchanged as XML with a server. A concrete set supplies BindOptions, which calls the typed
// binding operations: at initialisation they copy the variables into the trees, at validation
// they copy the (edited or loaded) values back into the variables.
//
// Loading never asks the user anything and never loses a file: a file that cannot be read, or
// whose values do not fit the options, is set aside under another name and reported, and the
// variables keep their values. In a release build, the options meant for tests keep their
// values whatever a file or a server says.
#include "core/TempsUtc.h"
#include "core/TypeInfo.h"
#include "core/containers/TypeListe.h"
#include "serialisation/Proprietes.h"
#include "serialisation/xml/DOM.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

VW_ENUM(TypeModeLiaison, uint8_t, mlInitWrapper, mlValidWrapper);

// What an option is for, beyond its value.
enum class TypeGenreOption : uint8_t {
    goStandard,
    goTest,   // a release build never takes it from a file or a server
};

// The value-entry service of the options editor.
struct IOptionSaisiesDiverses : virtual IInterface
{
    VW_INTERFACE(IOptionSaisiesDiverses, "{32DF87D5-B3FE-4235-A270-3162E2EDA608}")
    // True when the user validated a new value, then held by AValeur with the same tag.
    virtual bool SaisirValeurOption(TProprietes::TypeValeurProp& AValeur, const QString& ACaption, QWidget* AParent,
                                    const TypeListe<QString>& ANomsValeurs, int32_t AOrdinalMin) = 0;
};

// An option file that could not be taken: it was set aside, and the message says where.
VW_EXCEPTION_CLASS(EExceptionFichierOptions, Exception);

class TOptionsWrapper : public TObject
{
    VW_CLASS(TOptionsWrapper, TObject)
public:
    using TypeValeurProp = TProprietes::TypeValeurProp;

    // Descriptive information of one bound option.
    struct TAutreInfo
    {
        QString Description;
        QString NomType;                 // the enumeration's or the set's type; empty for others
        TypeListe<QString> NomsValeurs;  // from the lowest ordinal
        int32_t OrdinalMin = 0;
        TypeGenreOption Genre = TypeGenreOption::goStandard;
    };

    TOptionsWrapper() = default;
    ~TOptionsWrapper() override;
    TOptionsWrapper(const TOptionsWrapper&) = delete;
    TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

    virtual void BindOptions(TypeModeLiaison AMode) = 0;

    void Vider();
    // Vider, then BindOptions(mlInitWrapper).
    void Initialiser();
    // BindOptions(mlValidWrapper).
    void Valider();

    // --- Binding operations, called by BindOptions. A path bound twice in one Initialiser
    // (names compare ignoring case) raises the tree's duplicate error. ---
    void Bind(const QString& APathProp, int32_t& AVal, const int32_t& AValDef, const QString& ADescr,
              TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    void Bind(const QString& APathProp, uint32_t& AVal, const uint32_t& AValDef, const QString& ADescr,
              TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    void Bind(const QString& APathProp, int64_t& AVal, const int64_t& AValDef, const QString& ADescr,
              TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    void Bind(const QString& APathProp, double& AVal, const double& AValDef, const QString& ADescr,
              TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    void Bind(const QString& APathProp, QString& AVal, const QString& AValDef, const QString& ADescr,
              TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    void Bind(const QString& APathProp, bool& AVal, const bool& AValDef, const QString& ADescr, TypeModeLiaison AMode,
              TypeGenreOption AGenre = TypeGenreOption::goStandard);
    // TDateTime is a double: the date-time binding is asked for by name.
    void BindTDateTime(const QString& APathProp, TDateTime& AVal, const TDateTime& AValDef, const QString& ADescr,
                       TypeModeLiaison AMode, TypeGenreOption AGenre = TypeGenreOption::goStandard);
    // An enumeration's ordinal in one byte, kept as an integer. Read back, a value outside the
    // type's range (0..255 without type information) gives the default.
    void BindEnum(const QString& APathProp, uint8_t& AVal, const uint8_t& AValDef, const QString& ADescr,
                  const TTypeInfo* ATypeInfoEnum, TypeModeLiaison AMode,
                  TypeGenreOption AGenre = TypeGenreOption::goStandard);
    // A set of ATaille bytes; ATypeInfoSetof may be nil.
    void BindSet(const QString& APathProp, void* AVal, const void* AValDef, int32_t ATaille, const QString& ADescr,
                 const TTypeInfo* ATypeInfoSetof, TypeModeLiaison AMode,
                 TypeGenreOption AGenre = TypeGenreOption::goStandard);
    // An empty nested tree under that name in both trees, where there is none.
    void AddSubTree(const QString& ANomClef);

    // --- Numbered access: options numbered from 0 in the order of the tree's leaves (depth
    // first, names sorted ignoring case), not in binding order. ---
    int32_t NombreOptions() const;
    // An empty path and an empty value when there is no such option.
    void LireOptionNumero(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const;
    QString GetStrIdentifiant(int32_t ANumero) const;
    // The next three and EditerOptionNumero raise EListError on an option bound by nothing.
    QString GetStrDescription(int32_t ANumero) const;
    QString GetStrType(int32_t ANumero) const;
    QString GetStrValeur(int32_t ANumero) const;
    // These two raise "Propriété non trouvée : %s" on a path without default.
    bool GetEstValeurParDefaut(int32_t ANumero) const;
    bool AffecterValeurParDefautAOptionNumero(int32_t ANumero);
    // A Boolean toggles at once; other values go through FOptionSaisiesDiverses. Always true.
    bool EditerOptionNumero(int32_t ANumero, QWidget* AParent);

    // --- Files and XML ---
    // The internal data folder of the application, then the set's name and ".xml".
    QString FichierSauvegarde() const;
    // Creates the folder when missing; a failure raises its reason.
    void ToFile();
    // False when there is no file (ANom empty: FichierSauvegarde). A file that cannot be read,
    // or whose values do not fit the options, is set aside and EExceptionFichierOptions says
    // where; the variables are then unchanged.
    bool FromFile(const QString& ANom = QString());
    void ToXmlNode(const TNoeudDOM& ANodePere);
    // Reads the values under the node, then Valider; errors pass through, the variables are
    // then unchanged.
    void FromXMLNode(const TNoeudDOM& ANode);
    // Nothing is reported when there is no file.
    void DeleteFile();

    // --- Start-up loading ---
    using TFabriqueOptions = std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> (*)();
    template <class C>
    static void Declarer()
    {
        Declarer([] { return std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<C>()); });
    }
    static void Declarer(TFabriqueOptions AFabrique);
    // What a set does when the loader takes it: its file (the sets that keep values elsewhere
    // add them).
    virtual void ChargerAuDemarrage();
    // For each declared set in declaration order: a new instance, ChargerAuDemarrage, freed.
    // The list is emptied. No user interface: the returned messages tell the sets that could
    // not be read (their files were set aside).
    static QStringList ChargerOptionsDeclarees();
    // Chains the loader into the application's initialisation hook, once.
    static void InstallerChargementAuDemarrage();
    // The messages of the loader run by the initialisation hook.
    static QStringList RapportChargementAuDemarrage();
    // The folder of the option files (with its final separator); tools and tests point it
    // elsewhere, an empty path gives back the application's internal data folder.
    static QString RepertoireOptions();
    static void DefinirRepertoireOptions(const QString& ARepertoire);

    // Whether options meant for tests are taken from files and servers: not in a release build.
    static bool OptionsDeTestLisibles();

    QString FNomOptions;
    TProprietes FValeurOptions;
    TProprietes FValeursParDefaut;
    // By path, in binding order.
    QList<std::pair<QString, TAutreInfo>> FAutresInfos;
    RefPtr<IOptionSaisiesDiverses> FOptionSaisiesDiverses;

protected:
    // The information of a path, nil when no option binds it.
    const TAutreInfo* InfoDe(const QString& APathProp) const;
    const TAutreInfo& InfoNumero(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const;

private:
    // Common to the bindings: init records the default and the information, valid skips the
    // options meant for tests in a release build.
    template <typename T, typename L>
    void Lier(const QString& APathProp, T& AVal, const T& AValDef, const QString& ADescr, TypeModeLiaison AMode,
              TypeGenreOption AGenre, L&& ALier);
    void NoterInfo(const QString& APathProp, const QString& ADescr, TypeGenreOption AGenre, const TTypeInfo* AType);
    bool SauterEnValidation(TypeModeLiaison AMode, TypeGenreOption AGenre) const;
    // Every bound path of the values read that has no value of the option's tag.
    void VerifierTypes(const TProprietes& ALues);
    // What VerifierTypes checks against: each bound path's tag and kind, in the tree's order.
    // A set binds the same paths at every read: found by one binding, at the first read.
    struct TOptionAttendue
    {
        QString Chemin;
        TProprietes::TypeTypeProp Type;
        TypeGenreOption Genre;
    };
    QList<TOptionAttendue> FAttendues;
    bool FAttenduesConnues = false;
    // Reads, checks and validates values; on any failure the variables are as before.
    void Appliquer(const TProprietes& ALues);
};

namespace DetailOptions {
// Tests of the release behaviour switch it; nothing else should.
void ForcerOptionsDeTestLisibles(bool ALisibles);
void RetablirOptionsDeTestLisibles();
} // namespace DetailOptions
