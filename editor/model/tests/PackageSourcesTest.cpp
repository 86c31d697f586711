/*
 * Checks which files a project contributes to a download package, using the shipped catalogues.
 * The tests publish the project before asking for its sources, and one goes on to write the
 * package and load it back.
 */
#include "PackageSources.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "PackageReader.h"
#include "Paths.h"
#include "ProjectProcedures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

class PackageSourcesTest : public testing::Test {
protected:
    // The shipped catalogues: model 1 and the Modbus RTU protocol (id 1).
    ScopedCatalogueHome home{SourceDir()};
    RecordingMessageSink sink;
    ScopedMessageSink scope{sink};
    CKQ820Project project;

    // COM1 is the one used port, which lets the tests tell a driver's slot apart from its position
    // among used ports.
    void SetUp() override
    {
        project.m_nHardwareId = 1;
        project.m_Com[1].m_bEnable = 1;
        project.m_Com[1].m_nPlcId = 1;
    }
};

TEST_F(PackageSourcesTest, DriversOfUsedPortsAndTheModelsFirmware)
{
    ASSERT_TRUE(PublishProject(project));
    // The path need not exist: collecting sources passes it on without opening the file.
    project.m_strCompileFilePath = u"/somewhere/p.bin~";
    PackageSources sources;
    ASSERT_TRUE(GetPackageSources(project, sources));
    EXPECT_EQ(sources.userData, CString(u"/somewhere/p.bin~"));
    // Drivers are indexed by port number. The unused COM0 leaves an empty slot 0, and the list
    // ends with COM1, the last used port.
    ASSERT_EQ(sources.drivers.size(), 2u);
    EXPECT_TRUE(sources.drivers[0].IsEmpty());
    EXPECT_EQ(GetFileNameFromPath(sources.drivers[1]), CString(u"ModbusRTU_1.bin"));
    EXPECT_EQ(GetFileNameFromPath(sources.firmware1), CString(u"jr5043_firmware.bin"));
    EXPECT_TRUE(sources.firmware2.IsEmpty());
    EXPECT_TRUE(sink.Records().empty());
}

TEST_F(PackageSourcesTest, ShippedPlaceholdersMakeAPackageWithoutFirmware)
{
    ASSERT_TRUE(PublishProject(project));
    TempFolder folder;
    folder.WriteFile("p.bin~", "image");
    project.m_strCompileFilePath = folder.Text("p.bin~");
    PackageSources sources;
    ASSERT_TRUE(GetPackageSources(project, sources));
    ASSERT_TRUE(WritePackageFile(sources, folder.Text("p.qw")));
    CPackage package;
    ASSERT_TRUE(package.Load(folder.Text("p.qw"))) << package.Error().ToUtf8();
    // The five bytes of "image" come back as a part of 8 bytes, so the length is not that of the
    // input file.
    EXPECT_EQ(package.UserData().length, 8u);
    // The placeholder driver and firmware are headers only: empty parts, so
    // the transfer tool sends no driver code and never any firmware.
    EXPECT_FALSE(package.Drivers()[1].IsPresent());
    EXPECT_EQ(package.FirmwareFor(PanelModel::A), nullptr);
}

TEST_F(PackageSourcesTest, UnknownProtocolIsReported)
{
    project.m_Com[0].m_bEnable = 1;
    project.m_Com[0].m_nPlcId = 99;
    PublishProject(project);
    // Drops what publishing reported, so that the single record counted below comes from
    // GetPackageSources.
    sink.Clear();
    PackageSources sources;
    EXPECT_FALSE(GetPackageSources(project, sources));
    ASSERT_EQ(sink.Records().size(), 1u);
    EXPECT_EQ(sink.Texts()[0], CString(u"COM0：协议库中没有PLC协议 99"));
}

} // namespace
