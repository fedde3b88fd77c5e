// The file that the pipeline reads: the user's job, or else a hidden copy of the built-in one in the output folder,
// which is there while this object lives. That folder is given by a path that the output files answer, which holds
// wherever the folder is and however its path was spelt. Its name says what it is, as the temporary files of the
// pipeline do:
// ".built-in-job.xps.print-job-3f09a1c2.tmp".
// The copy is a step of writing `output`, the job as the user named it, which a copy that cannot be written fails, as
// on a full disk: "out/job.xps: file too large".
#pragma once

#include "print-job/Options.h"

class SpoolFile
{
public:
    SpoolFile(const Options& options, const std::filesystem::path& output, const std::filesystem::path& outputFolder);
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;
    ~SpoolFile();

    const std::filesystem::path& Path() const { return m_path; }

private:
    void RemoveCopy() noexcept;

    bool m_isCopy;
    std::filesystem::path m_path;
};
