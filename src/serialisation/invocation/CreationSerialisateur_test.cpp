// The serialiser chosen for a named type, with forbidden types refused at any depth.
#include "serialisation/invocation/CreationSerialisateur.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include <gtest/gtest.h>

struct TypeSecretCreation
{
    QByteArray Valeur;
};
VW_RECORD_INVOCABLE(TypeSecretCreation, Valeur)

struct TypeNiveau2Creation
{
    int32_t Code = 0;
    TypeSecretCreation Secret;
};
VW_RECORD_INVOCABLE(TypeNiveau2Creation, Code, Secret)

struct TypeNiveau1Creation
{
    uint32_t Ident = 0;
    TypeNiveau2Creation Detail;
};
VW_RECORD_INVOCABLE(TypeNiveau1Creation, Ident, Detail)

struct TypeTableauCreation
{
    std::array<TypeSecretCreation, 2> Secrets;
};
VW_RECORD_INVOCABLE(TypeTableauCreation, Secrets)

struct TypeSimpleCreation
{
    uint32_t Ident = 0;
    QString Nom;
    TGUID Guid;
};
VW_RECORD_INVOCABLE(TypeSimpleCreation, Ident, Nom, Guid)

namespace {

const TTypeInfo* InfoSecret()
{
    return &TTraitsRecord<TypeSecretCreation>::Description().Info;
}

template <typename T>
QString Refus(const TypeTypesInterdits& AInterdits)
{
    try {
        const RefPtr<ISerialisateurParametre> s = CreerSerialisateurParametre<T>(AInterdits);
        return s ? QStringLiteral("accepté") : QStringLiteral("aucun");
    } catch (const Exception& E) {
        return E.Message();
    }
}

TEST(CreationSerialisateur, AForbiddenTypeIsRefusedAtAnyDepth)
{
    const QString refus = QStringLiteral("Type interdit dans une structure de ce genre");
    EXPECT_EQ(Refus<TypeSecretCreation>({InfoSecret()}), refus);
    EXPECT_EQ(Refus<TypeNiveau1Creation>({InfoSecret()}), refus) << "two levels deep";
    EXPECT_EQ(Refus<TypeTableauCreation>({InfoSecret()}), refus) << "in a fixed array";
    EXPECT_EQ(Refus<TypeNiveau1Creation>({}), QStringLiteral("accepté"));
    EXPECT_EQ(Refus<TypeSimpleCreation>({InfoSecret()}), QStringLiteral("accepté"));
}

TEST(CreationSerialisateur, RecordsOpenArraysAndRecordInformation)
{
    const RefPtr<ISerialisateurParametre> s = CreerSerialisateurParametre<TypeSimpleCreation>();
    ASSERT_TRUE(s);
    EXPECT_EQ(dynamic_cast<TObject*>(s.Get())->ClassName(), QStringLiteral("TSerialisateurParametreRecord"));

    const RefPtr<ISerialisateurParametre> o = CreerSerialisateurTableauOuvert<int32_t>();
    auto* ouvert = dynamic_cast<TSerialisateurParametreTableauOuvert*>(o.Get());
    ASSERT_TRUE(ouvert);
    ISerialisateurParametre* elements = ouvert->SousParametreElements()->Serialisateur();
    EXPECT_EQ(dynamic_cast<TObject*>(elements)->ClassName(), QStringLiteral("TSerialisateurParametreRaw"));
    EXPECT_EQ(elements->GetTaille(), 4);

    const TypeInfoEnregistrement infos = InfosEnregistrement<TypeSimpleCreation>();
    EXPECT_EQ(infos.Taille, int32_t(sizeof(TypeSimpleCreation)));
    ASSERT_EQ(infos.Champs.size(), 3);
    EXPECT_EQ(infos.Champs[0].Nom, QStringLiteral("Ident"));
    EXPECT_EQ(infos.Champs[1].Offset, int32_t(offsetof(TypeSimpleCreation, Nom)));
    EXPECT_EQ(infos.Champs[2].Offset, int32_t(offsetof(TypeSimpleCreation, Guid)));
    EXPECT_EQ(infos.Champs[1].Type->Kind, TTypeKind::tkUString);
}

} // namespace
