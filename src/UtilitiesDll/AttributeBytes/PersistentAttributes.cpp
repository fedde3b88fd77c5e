#include "AttributeBytes/PersistentAttributes.h"

#include "AttributeBytes/BlobCoding.h"

using BlobCoding::Require;

namespace
{

constexpr BYTE kSignature[] = {'N', 'A'};

DriverVersion ReadHeader(BlobCoding::Reader& reader)
{
    for (const BYTE expected : kSignature)
    {
        Require(reader.ReadByte() == expected, "the signature is missing");
    }
    const DriverVersion version{reader.ReadByte(), reader.ReadByte()};
    Require(version.majorVersion == DriverVersion().majorVersion, "their version is unknown");
    return version;
}

AttributeBytesNameSpaces ReadNameSpaces(BlobCoding::Reader& reader)
{
    AttributeBytesNameSpaces nameSpaces;
    const AttributeBytesNameSpaces::Lists& lists = nameSpaces.GetLists();
    for (std::uint32_t count = reader.ReadNumber(); count > 0; --count)
    {
        const AttributeBytesNameSpacesId nameSpace{reader.ReadNumber()};
        Require(lists.empty() || lists.rbegin()->first < nameSpace, "the namespaces are out of order");
        nameSpaces.SetNameSpaceAttributes(nameSpace, AttributeBytesRawList(reader.ReadBlock()));
    }
    Require(reader.AtEnd(), "something follows the last namespace");
    return nameSpaces;
}

} // namespace

PersistentAttributes::PersistentAttributes(const ByteBuffer& state, bool headerOnly, DriverVersion* writtenBy)
{
    BlobCoding::Reader reader(state);
    m_version = ReadHeader(reader);
    if (!headerOnly)
    {
        m_nameSpaces = ReadNameSpaces(reader);
    }
    if (writtenBy)
    {
        *writtenBy = m_version;
    }
}

AttributeBytesNameSpacesId PersistentAttributes::GetDataModelDocPropNameSpaceId()
{
    return AttributeBytesNameSpacesId::DataModelDocumentProperties;
}

void PersistentAttributes::GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId nameSpace,
                                                             AttributeBytesRawList& list) const
{
    const AttributeBytesNameSpaces::Lists& lists = m_nameSpaces.GetLists();
    const auto found = lists.find(nameSpace);
    list = found == lists.end() ? AttributeBytesRawList() : found->second;
}

void PersistentAttributes::SetAttributeBytesNameSpaces(const AttributeBytesNameSpaces& nameSpaces)
{
    for (const auto& [nameSpace, list] : nameSpaces.GetLists())
    {
        m_nameSpaces.SetNameSpaceAttributes(nameSpace, list);
    }
}

ByteBuffer PersistentAttributes::GetPersistentAttributesState() const
{
    ByteBuffer state{kSignature[0], kSignature[1], m_version.majorVersion, m_version.minorVersion};
    BlobCoding::WriteNumber(state, static_cast<std::uint32_t>(m_nameSpaces.GetLists().size()));
    for (const auto& [nameSpace, list] : m_nameSpaces.GetLists())
    {
        BlobCoding::WriteNumber(state, static_cast<std::uint32_t>(nameSpace));
        BlobCoding::WriteBlock(state, list.GetBytes());
    }
    return state;
}
