#include "core/containers/OctetsEnPlace.h"
#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

int32_t References(const QByteArray& A) { return const_cast<QByteArray&>(A).data_ptr().d_ptr()->ref_.loadRelaxed(); }

// Values sharing one block, as a record's read values do: slices of one array's data.
QByteArray Tranche(const QByteArray& ABloc, qsizetype ADebut, qsizetype ALongueur)
{
    QByteArray t;
    QByteArray::DataPointer& d = t.data_ptr();
    QArrayData* bloc = const_cast<QByteArray&>(ABloc).data_ptr().d_ptr();
    bloc->ref();
    new (&d) QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(bloc), const_cast<char*>(ABloc.constData()) + ADebut,
                                     ALongueur);
    return t;
}

} // namespace

TEST(PartageGroupe, EachBlockEndsWithOneReferencePerShareWhateverTheOrder)
{
    const QByteArray bloc("alphabetagamma");
    const QByteArray autre("hors du bloc");
    const QByteArray a = Tranche(bloc, 0, 5), b = Tranche(bloc, 5, 4), c = Tranche(bloc, 9, 5);
    ASSERT_EQ(References(bloc), 4);
    QByteArray da, db, dc, dautre, dvide, plein("déjà plein");
    {
        TPartageGroupe g;
        g.Partager(da, a);
        g.Partager(dautre, autre);   // another block: referenced at once
        EXPECT_EQ(References(autre), 2);
        g.Partager(db, b);
        g.Partager(dvide, QByteArray());
        g.Partager(plein, c);        // a destination holding data is assigned
        g.Partager(dc, c);
        // the group's shares of the block are not counted yet (the sources keep it alive)
        EXPECT_EQ(References(bloc), 5);
    }
    EXPECT_EQ(References(bloc), 8);
    EXPECT_EQ(da, "alpha");
    EXPECT_EQ(db, "beta");
    EXPECT_EQ(dc, "gamma");
    EXPECT_EQ(plein, "gamma");
    EXPECT_EQ(dautre, autre);
    EXPECT_TRUE(dvide.isNull());
}

TEST(PartageGroupe, SharesOutliveTheirSourcesAfterAnException)
{
    QString nom;
    {
        QString source = QStringLiteral("Prénom");
        source.detach();
        try {
            TPartageGroupe g;
            g.Partager(nom, source);
            throw std::runtime_error("lecture interrompue");
        } catch (const std::runtime_error&) {
        }
    }
    // the source released: the share held its own reference (AddressSanitizer would see a freed block)
    EXPECT_EQ(nom, QStringLiteral("Prénom"));
    EXPECT_EQ(nom.data_ptr().d_ptr()->ref_.loadRelaxed(), 1);
}
