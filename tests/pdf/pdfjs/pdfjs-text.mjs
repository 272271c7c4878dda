// Prints the text pdf.js reads from the PDF file named on the command line,
// opened with the password after it, if any: each page's text items in the
// order pdf.js gives them, a line end where it sees one, and a form feed after
// each page. A file that does not open ends the program with an error.
import { readFile } from "node:fs/promises";
import { getDocument } from "pdfjs-dist/legacy/build/pdf.mjs";

const data = new Uint8Array(await readFile(process.argv[2]));
const password = process.argv[3] ?? "";
const pdf = await getDocument({ data, password, verbosity: 0 }).promise;
for (let number = 1; number <= pdf.numPages; ++number) {
  const page = await pdf.getPage(number);
  const content = await page.getTextContent();
  for (const item of content.items)
    process.stdout.write(item.str + (item.hasEOL ? "\n" : ""));
  process.stdout.write("\n\f");
}
