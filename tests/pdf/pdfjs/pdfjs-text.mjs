// Prints the text pdf.js reads from the PDF file named on the command line:
// each page's text items in the order pdf.js gives them, a line end where it
// sees one, and a form feed after each page.
import { readFile } from "node:fs/promises";
import { getDocument } from "pdfjs-dist/legacy/build/pdf.mjs";

const data = new Uint8Array(await readFile(process.argv[2]));
const pdf = await getDocument({ data, verbosity: 0 }).promise;
for (let number = 1; number <= pdf.numPages; ++number) {
  const page = await pdf.getPage(number);
  const content = await page.getTextContent();
  for (const item of content.items)
    process.stdout.write(item.str + (item.hasEOL ? "\n" : ""));
  process.stdout.write("\n\f");
}
