#pragma once
// The language texts the typing-test reports show, by number.
namespace reports {

enum ReportTextNumber {
    kTextProgramName = 1,
    kTextUserName = 462,
    kTextDiplomaCaption = 1063,
    kTextCertifyThat = 1064,
    kTextHasCompleted = 1065,
    kTextSignature = 1070,
    kTextDiplomaFootnote1 = 1071,
    kTextDiplomaFootnote2 = 1072,
    kTextReportCaption = 1109,
    kTextHeaderBeforeDate = 1141,
    kTextHeaderAfterDate = 1142,
    kTextPage = 1143,
    kTextUntimed = 1242,
    kTextDate = 1380,
    kTextGrossSpeed = 1381,
    kTextGrossHits = 1382,
    kTextFullTimeLabel = 1383,    // the diploma's label of the full time, the results' of the typing time
    kTextAccuracy = 1384,
    kTextErrorHits = 1385,
    kTextTypingTimeLabel = 1386,  // the diploma's label of the typing time
    kTextNetSpeed = 1387,
    kTextNetHits = 1388,
    kTextTestName = 1392,
    kTextErrorsWord = 1393,
    kTextResultsCaption = 1451,
    kTextResultsSection = 1452,
    kTextTypingTest = 1453,
    kTextTypedTextSection = 1455,
    kTextOfFullTime = 1456,
    kTextPassed = 1672,
    kTextNotPassed = 1673,
};

} // namespace reports
