// print-job runs an XPS job through two filters that are built on the library. Read JobFilter.cpp and DeviceFilter.cpp
// for the filters, and PrintJob.cpp for the printer and the pipeline around them.
#include "common/ExampleProgram.h"
#include "print-job/Families.h"
#include "print-job/PrintJob.h"

int main(int argc, char** argv)
{
    Options options;
    CLI::App app("Runs an XPS job through two print filters. Writes the job to DIR/job.xps, and the instructions for a "
                 "device, without the pages' content, to DIR/job.prn.",
                 "print-job");
    app.add_option("--in", options.job, "The job; without it, a built-in one")->type_name("JOB.xps")->check(kFileName);
    app.add_option("--printer", options.printer, "A printer's folder; without it, a built-in one")
        ->type_name("DIR")
        ->check(kFileName);
    app.add_option("--ticket", options.ticket, "A print ticket that becomes the job's")
        ->type_name("TICKET.xml")
        ->check(kFileName);
    app.add_option("--stamp", options.stamp, "A text to stamp across every page");
    app.add_option("--job-name", options.jobName, "The job's name; without it, the name of its file");
    app.add_option("--user", options.user, "Who prints the job")->capture_default_str();
    app.add_option("--family", options.family, "The family of devices that job.prn is for")
        ->check(CLI::IsMember(Families()))
        ->capture_default_str();
    app.add_option("--out", options.outputFolder, "The folder to write to")
        ->type_name("DIR")
        ->check(kFileName)
        ->required();

    return RunExample(app, argc, argv, [&](std::ostream& summary) { RunPrintJob(options, summary); });
}
