#include "Annotations/ClientJobData2ReaderWriter.h"

#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"

namespace
{

constexpr std::string_view kSignature = "CJD2";

} // namespace

ClientJobData2ReaderWriter::ClientJobData2ReaderWriter(const ByteBuffer& bytes)
{
    Platform::LittleEndianReader reader(bytes);
    if (Platform::AsText(reader.ReadBytes(kSignature.size())) != kSignature)
    {
        return;
    }

    for (auto count = reader.Read<DWORD>(); count > 0 && !reader.Overran(); --count)
    {
        const auto id = reader.Read<DWORD>();
        const auto size = reader.Read<DWORD>();
        m_parameters[id] = ByteBuffer(reader.ReadBytes(size));
    }
    if (reader.Overran() || !reader.AtEnd())
    {
        m_parameters.clear();
    }
}

ByteBuffer ClientJobData2ReaderWriter::GetBytes() const
{
    Platform::LittleEndianWriter writer;
    writer.WriteBytes(Platform::AsBytes(kSignature));
    writer.Write(static_cast<DWORD>(m_parameters.size()));
    for (const auto& [id, value] : m_parameters)
    {
        writer.Write(id);
        writer.Write(value.getDword());
        writer.WriteBytes(value);
    }
    return writer.Take();
}

bool ClientJobData2ReaderWriter::GetByteBufferFromParameterList(ParameterId id, ByteBuffer& value) const
{
    const auto parameter = m_parameters.find(id);
    if (parameter == m_parameters.end())
    {
        return false;
    }
    value = parameter->second;
    return true;
}

void ClientJobData2ReaderWriter::AddOrReplaceByteBufferInParameterList(ParameterId id, const ByteBuffer& value)
{
    m_parameters[id] = value;
}

CXString ClientJobData2ReaderWriter::GetStringFromParameterList(ParameterId id) const
{
    ByteBuffer bytes;
    GetByteBufferFromParameterList(id, bytes);
    return Platform::FromUtf16LeBytes(bytes);
}

void ClientJobData2ReaderWriter::AddOrReplaceStringInParameterList(ParameterId id, const CXString& value)
{
    m_parameters[id] = Platform::ToUtf16LeBytes(value.View());
}
