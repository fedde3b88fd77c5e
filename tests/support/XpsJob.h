// Builds a small XPS package:
//
//     XpsJob job;
//     job.Part("/Metadata/Job.xml", ticketXml).JobTicket("/Metadata/Job.xml").Document().Page().Page();
//
// The sequence is "/Job.fdseq", document d is "/Documents/d/Document.fdoc" and its page p is
// "/Documents/d/Pages/p.fpage", counted from 1. A part's extension gives its content type: xml (a ticket), png, jpg,
// tif, ttf, odttf, icc, dict or bin.
#pragma once

#include "opc/XpsNames.h"
#include "support/Zip.h"

#include <vector>

class XpsJob
{
public:
    explicit XpsJob(const Platform::XpsDialect& dialect = Platform::kXps) : m_dialect(dialect) {}

    // One document of plain pages.
    static XpsJob WithPages(int count);

    XpsJob& Part(const std::string& name, const std::string& content);

    // Tickets and resources are the names of parts; an empty ticket name means none.
    XpsJob& JobTicket(const std::string& ticket);
    XpsJob& Document(const std::string& ticket = {});

    // A Letter page in the last document. Without a body it shows a small square.
    XpsJob& Page(const std::string& ticket = {}, const std::vector<std::string>& resources = {},
                 const std::string& body = {});

    // Any other relationship; "/" is the package.
    XpsJob& Relate(const std::string& source, std::string_view type, const std::string& target);

    ZipEntries Entries() const;

    // Answers the path that it was given.
    std::filesystem::path WriteTo(const std::filesystem::path& file) const;

private:
    std::string Markup(const std::string& root, const std::string& children, const std::string& attributes = {}) const;
    XpsJob& Ticket(const std::string& source, const std::string& ticket);

    Platform::XpsDialect m_dialect;
    ZipEntries m_parts;
    std::map<std::string, std::string> m_relationships; // from a source to the markup of its relationships
    std::vector<int> m_pageCounts;
};
